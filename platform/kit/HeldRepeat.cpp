/*
 * Keeps a single due time, which Start sets and each successful Due moves on.
 */
#include "HeldRepeat.h"

void THeldRepeat::Start(std::int64_t NowMs, int DelayMs, int IntervalMs)
{
    FRunning = true;
    FIntervalMs = IntervalMs;
    FDueMs = NowMs + DelayMs;
}

bool THeldRepeat::Due(std::int64_t NowMs)
{
    if (!FRunning || NowMs < FDueMs)
        return false;
    FDueMs += FIntervalMs;
    // Due at 500 with an interval of 33, a call at 540 finds 533 already past and sets 573.
    if (NowMs >= FDueMs)
        FDueMs = NowMs + FIntervalMs;
    return true;
}

int THeldRepeat::MsToNext(std::int64_t NowMs) const
{
    if (!FRunning)
        return -1;
    return NowMs >= FDueMs ? 0 : static_cast<int>(FDueMs - NowMs);
}
