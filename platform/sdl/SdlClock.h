// The SDL backend's one clock: SDL's own milliseconds, in 64 bits. SDL
// stamps its events on it (a stamp is its low 32 bits) and waits for them
// in its milliseconds, so every deadline the backend sets is on it: the
// system tick and the timers, the Ctrl repeats, the pads' readings and
// repeats, the moment a box takes the keyboard. The game's tick count is
// the wrapping 32-bit one made from it.
#pragma once

#include <cstdint>

std::int64_t SdlNowMs();
// When the event stamped Timestamp came, on that clock: the last moment up
// to now with those low bits.
std::int64_t SdlEventMs(std::uint32_t Timestamp);
// The same at NowMs.
std::int64_t EventMsAt(std::int64_t NowMs, std::uint32_t Timestamp);
