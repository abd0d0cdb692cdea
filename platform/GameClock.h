// The game's clock: whole milliseconds since the program started.
#pragma once

#include <cstdint>

#include "Application.h"

inline std::int32_t GameClock()
{
    return Application->GameClock();
}

// Seconds between two readings. The subtraction wraps like the tick count, so
// it stays right however long the program runs.
inline double ElapsedSeconds(std::int32_t Now, std::int32_t Last)
{
    return static_cast<std::uint32_t>(static_cast<std::uint32_t>(Now) - static_cast<std::uint32_t>(Last)) * 0.001;
}
