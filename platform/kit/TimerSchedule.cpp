/*
 * Keeps the due ticks of running timers and calls the application's handler once one is reached.
 * Fire walks a copy of the timer list, since a handler may change the list or call Fire again, and
 * FDepth picks the copy for each nesting level.
 */
#include "TimerSchedule.h"

#include <algorithm>

#include "platform/Application.h"
#include "SystemTick.h"
#include "platform/Timer.h"

namespace {

std::int64_t TicksOf(const TTimer& Timer)
{
    const std::int64_t Us = static_cast<std::int64_t>(Timer.Interval) * 1000;
    // Rounds up to whole ticks: 50 ms gives (50000 + 15624) / 15625 = 4.
    return std::max<std::int64_t>(1, (Us + SystemTickUs - 1) / SystemTickUs);
}

}  // namespace

void TTimerSchedule::Fire(TApplication& App, std::int64_t Now)
{
    // Each loop walks its own copy, and checks that each timer is still there.
    if (FWalks.size() == FDepth)
        FWalks.emplace_back();
    // Appending to a deque leaves this reference valid when a nested Fire adds a list.
    std::vector<TTimer*>& Walk = FWalks[FDepth];
    struct TDepth {
        std::size_t& Depth;
        ~TDepth() { --Depth; }
    } Depth{++FDepth};
    Walk.assign(App.Timers().begin(), App.Timers().end());
    for (auto It = FDue.begin(); It != FDue.end();) {
        if (std::find(Walk.begin(), Walk.end(), It->first) == Walk.end())
            It = FDue.erase(It);
        else
            ++It;
    }
    for (TTimer* Timer : Walk) {
        if (App.Terminated())
            return;
        const auto& Current = App.Timers();
        if (std::find(Current.begin(), Current.end(), Timer) == Current.end())
            continue;
        if (!Timer->Enabled || Timer->Interval == 0) {
            // Forgetting the due tick makes a timer enabled again wait its full interval.
            FDue.erase(Timer);
            continue;
        }
        auto Found = FDue.try_emplace(Timer, Now + TicksOf(*Timer));
        if (Found.second || Now < Found.first->second)
            continue;
        // Set before the handler runs, so a nested Fire at the same tick does not fire this timer
        // again.
        Found.first->second = Now + TicksOf(*Timer);
        App.HandleTimer(Timer);
    }
}

std::int64_t TTimerSchedule::NextDue() const
{
    std::int64_t Due = -1;
    for (const auto& Entry : FDue)
        if (Due < 0 || Entry.second < Due)
            Due = Entry.second;
    return Due;
}
