// When the application's timers fire, counted in system ticks: due after their
// Interval, on a tick, never more often than once a tick, and a late one fires
// once, not once per tick missed. A backend's loop asks it each round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class TApplication;
class TTimer;

class TTimerSchedule {
public:
    // Fires the timers due at system tick Now. A handler may create or
    // destroy timers, or show a box whose loop calls this again.
    void Fire(TApplication& App, std::int64_t Now);
    // The system tick at which the next timer is due; -1 when none is.
    std::int64_t NextDue() const;

private:
    std::map<const TTimer*, std::int64_t> FDue;  // system tick at which each timer fires next
    // The timers being fired, one list for each loop running inside a timer's
    // handler; kept so that the loop allocates nothing.
    std::deque<std::vector<TTimer*>> FWalks;
    std::size_t FDepth = 0;
};
