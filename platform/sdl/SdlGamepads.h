// The pads SDL's game controller API reports: plugged in and pulled out as
// SDL's events say, each read as it changes, laid out by SDL's own
// controller database. Nothing is polled: with no pad there is nothing to do.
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

    // Hands what Event says of a pad to Keys at NowMs; false for an event
    // that is not a pad's.
    bool Handle(const SDL_Event& Event, TGamepadKeys& Keys, std::int64_t NowMs);

private:
    struct TOpen {
        SDL_GameController* Pad;
        TPadState State;  // as the events have told it, in their order
    };

    bool FStarted = false;
    std::map<SDL_JoystickID, TOpen> FOpen;
};
