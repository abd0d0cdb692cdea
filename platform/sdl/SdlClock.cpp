/*
 * Reads SDL's clock and widens its 32-bit event stamps to 64 bits.
 */
#include "SdlClock.h"

#include <SDL.h>

std::int64_t SdlNowMs()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

std::int64_t SdlEventMs(std::uint32_t Timestamp)
{
    return EventMsAt(SdlNowMs(), Timestamp);
}

std::int64_t EventMsAt(std::int64_t NowMs, std::uint32_t Timestamp)
{
    // Unsigned subtraction survives a wrap: at 0x100000005, stamp 0xFFFFFFFE is 7 ms old.
    return NowMs - static_cast<std::uint32_t>(static_cast<std::uint32_t>(NowMs) - Timestamp);
}
