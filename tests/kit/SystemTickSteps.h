// What a live backend's tick count may read: the whole milliseconds at a
// system tick, 0, 15, 31, 46, 62, ..., and nothing between. A clock of 1 ms
// steps paces the game the same on average, so only its readings tell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/Backend.h"
#include "platform/kit/SystemTick.h"

// Whether Ms is one of the tick count's steps.
inline bool OnASystemTick(std::uint32_t Ms)
{
    const std::int64_t Before = static_cast<std::int64_t>(Ms) * 1000 / SystemTickUs;  // the last tick at or before Ms
    return TickCountAfter(Before) == Ms || TickCountAfter(Before + 1) == Ms;
}

// Reads the tick count about a millisecond apart (Pause waits that long) for
// a few tenths of a second: every reading on a step, and the clock moved
// through several of them.
template <class TPause>
void ExpectTickCountOnSystemTicks(TBackend& Backend, TPause Pause)
{
    std::set<std::uint32_t> Seen;
    for (int I = 0; I < 300; ++I) {
        const std::uint32_t Ms = Backend.TickCount();
        EXPECT_TRUE(OnASystemTick(Ms)) << Ms << " ms is between two system ticks";
        Seen.insert(Ms);
        Pause();
    }
    EXPECT_GE(Seen.size(), 5u) << "the tick count hardly moved";
}
