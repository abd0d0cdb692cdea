// The system tick of the original platform, 1/64 s: its timers and its tick
// count both move in these steps, and that sets the game's pace. Every
// backend counts time in it.
#pragma once

#include <cstdint>

constexpr std::int64_t SystemTickUs = 15625;  // 1/64 s

// The tick count after Ticks system ticks: whole milliseconds at the last
// tick, 0, 15, 31, 46, 62, ...
constexpr std::uint32_t TickCountAfter(std::int64_t Ticks)
{
    return static_cast<std::uint32_t>(Ticks * SystemTickUs / 1000);
}
