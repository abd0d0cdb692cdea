#include "SdlClock.h"

#include <SDL.h>

std::int64_t SdlNowMs()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

std::int64_t SdlEventMs(std::uint32_t Timestamp)
{
    const std::int64_t Now = SdlNowMs();
    return Now - static_cast<std::uint32_t>(static_cast<std::uint32_t>(Now) - Timestamp);
}
