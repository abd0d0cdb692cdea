/*
 * Makes up the repeats of a held Ctrl from key events and a millisecond clock. Key starts or ends
 * them, Due hands one out and moves the due time on, and MsToNext gives the wait until then.
 */
#include "HeldKeys.h"

#include <SDL_events.h>
#include <SDL_timer.h>

#include <algorithm>

static_assert(THeldKeys().size() == SDL_NUM_SCANCODES, "a bit for every scancode");

bool StartsCtrlRepeat(const SDL_KeyboardEvent& Event)
{
    return Event.type == SDL_KEYDOWN && Event.repeat == 0 &&
           (Event.keysym.sym == SDLK_LCTRL || Event.keysym.sym == SDLK_RCTRL);
}

void TCtrlRepeat::Key(const SDL_KeyboardEvent& Event, const TRepeatPace& Pace, std::uint32_t Now)
{
    const SDL_Keycode Key = Event.keysym.sym;
    if (Event.type == SDL_KEYUP) {
        // Releasing another key leaves the repeat running.
        if (Key == FKey)
            Stop();
        return;
    }
    if (!StartsCtrlRepeat(Event) || !Pace.On) {
        Stop();
        return;
    }
    FKey = Key;
    // With an interval of 0, Due would give a repeat at every call.
    FIntervalMs = std::max(1, Pace.IntervalMs);
    FDue = Now + static_cast<std::uint32_t>(std::max(0, Pace.DelayMs));
}

std::int32_t TCtrlRepeat::Due(std::uint32_t Now)
{
    // SDL_TICKS_PASSED compares by signed difference, so the test holds when the 32-bit tick count
    // wraps.
    if (FKey == SDLK_UNKNOWN || !SDL_TICKS_PASSED(Now, FDue))
        return SDLK_UNKNOWN;
    FDue += static_cast<std::uint32_t>(FIntervalMs);
    // Late, as a busy loop may be, it repeats once and goes on from now.
    if (SDL_TICKS_PASSED(Now, FDue))
        FDue = Now + static_cast<std::uint32_t>(FIntervalMs);
    return FKey;
}

int TCtrlRepeat::MsToNext(std::uint32_t Now) const
{
    if (FKey == SDLK_UNKNOWN)
        return -1;
    return SDL_TICKS_PASSED(Now, FDue) ? 0 : static_cast<int>(FDue - Now);
}
