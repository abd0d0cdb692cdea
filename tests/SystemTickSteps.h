// What a live backend's tick count may read: the whole milliseconds at a
// system tick, 0, 15, 31, 46, 62, ..., and nothing between. A clock of 1 ms
// steps paces the game the same on average, so only its readings tell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/SystemTick.h"

// Whether Ms is one of the tick count's steps.
inline bool OnASystemTick(std::uint32_t Ms)
{
    const std::int64_t Before = static_cast<std::int64_t>(Ms) * 1000 / SystemTickUs;  // the last tick at or before Ms
    return TickCountAfter(Before) == Ms || TickCountAfter(Before + 1) == Ms;
}

// Readings taken about a millisecond apart, for a few tenths of a second:
// every one on a step, and the clock moved through several of them.
inline void ExpectReadingsOnSystemTicks(const std::vector<std::uint32_t>& Readings)
{
    std::set<std::uint32_t> Seen;
    for (std::uint32_t Ms : Readings) {
        EXPECT_TRUE(OnASystemTick(Ms)) << Ms << " ms is between two system ticks";
        Seen.insert(Ms);
    }
    EXPECT_GE(Seen.size(), 5u) << "the tick count hardly moved";
}
