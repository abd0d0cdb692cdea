// The pads SDL's game controller API reports: plugged in and pulled out as
// SDL's events say, each read as it changes, laid out by SDL's own
// controller database. SDL is asked for their news once a tick while a pad
// is there and once a second while none is, not at every event it reads:
// left to itself, it would look for new pads at every event and, with a pad
// there, wake the loop every millisecond to read it.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/kit/GamepadKeys.h"

class TSdlGamepads {
public:
    // Starts SDL's game controller subsystem. Started once the window is up,
    // it does not slow the start; where it cannot start, the game is played
    // with the keyboard alone.
    TSdlGamepads();
    ~TSdlGamepads();
    TSdlGamepads(const TSdlGamepads&) = delete;
    TSdlGamepads& operator=(const TSdlGamepads&) = delete;

    // Has SDL read the pads and queue their events, when that is due at NowMs.
    void Update(std::int64_t NowMs);
    // Milliseconds from NowMs until Update has more to do; -1 for never.
    int MsToNextUpdate(std::int64_t NowMs) const;
    // Hands what Event says of a pad to Keys at NowMs; false for an event
    // that is not a pad's.
    bool Handle(const SDL_Event& Event, TGamepadKeys& Keys, std::int64_t NowMs);

private:
    struct TOpen {
        SDL_GameController* Pad;
        TPadState State;  // as the events have told it, in their order
    };

    bool FStarted = false;
    std::int64_t FNextUpdateMs = 0;
    std::map<SDL_JoystickID, TOpen> FOpen;
};
