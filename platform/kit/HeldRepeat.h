// How a held key or button repeats: the first repeat a delay after the
// press, then one at every interval, until it is let go. A loop that comes
// late, as a busy one may, gets one repeat, not all it missed, and the next
// an interval from then.
#pragma once

#include <cstdint>

class THeldRepeat {
public:
    // Pressed at NowMs (any millisecond clock, the same for every call).
    void Start(std::int64_t NowMs, int DelayMs, int IntervalMs);
    void Stop() { FRunning = false; }
    bool Running() const { return FRunning; }
    // Whether a repeat is due at NowMs; each call past the due time gives
    // one and sets the next.
    bool Due(std::int64_t NowMs);
    // Milliseconds until the next repeat; -1 when none is coming.
    int MsToNext(std::int64_t NowMs) const;

private:
    bool FRunning = false;
    int FIntervalMs = 0;
    std::int64_t FDueMs = 0;
};
