/*
 * Tracks held keys by scancode and makes up the repeats of a held Ctrl. TrackKey sees key events
 * first and holds back a release the X server contradicts. WatchForgottenKeys later sends that
 * release through the backend's Deliver, which leads back to TrackKey and clears the mark.
 * CtrlRepeatDue turns a due repeat into a key press.
 */
#include "SdlKeyboard.h"

#include <SDL.h>

#include <algorithm>

#include "KeyMap.h"
#include "SdlClock.h"
#include "x11/Keyboard.h"

static_assert(THeldKeys().size() == SDL_NUM_SCANCODES, "a bit for every scancode");

bool StartsCtrlRepeat(const SDL_KeyboardEvent& Event)
{
    return Event.type == SDL_KEYDOWN && Event.repeat == 0 &&
           (Event.keysym.sym == SDLK_LCTRL || Event.keysym.sym == SDLK_RCTRL);
}

void TCtrlRepeat::Key(const SDL_KeyboardEvent& Event, const TRepeatPace& Pace, std::int64_t NowMs)
{
    const SDL_Keycode Key = Event.keysym.sym;
    if (Event.type == SDL_KEYUP) {
        // Another key's release leaves the repeats running.
        if (Key == FKey)
            Stop();
        return;
    }
    if (!StartsCtrlRepeat(Event) || !Pace.On) {
        Stop();
        return;
    }
    FKey = Key;
    FRepeat.Start(NowMs, std::max(0, Pace.DelayMs), std::max(1, Pace.IntervalMs));
}

void TSdlKeyboard::Attach(SDL_Window* Window)
{
    FWindow = Window;
    ReadCtrlPace();
}

bool TSdlKeyboard::TrackKey(const SDL_KeyboardEvent& Key, bool BoxUp)
{
    const SDL_Scancode Code = Key.keysym.scancode;
    // Without an answer from the X server the release counts as real, so no key stays stuck.
    if (Key.type == SDL_KEYUP && BoxUp && FKeysDown[Code] && X11KeyHeld(FWindow, Key.keysym.sym).value_or(false)) {
        FForgotten[Code] = true;
        return false;
    }
    FForgotten[Code] = false;
    FKeysDown[Code] = Key.type == SDL_KEYDOWN;
    // The comparison gives 1 for the right Ctrl, else 0: the order ReadCtrlPace fills.
    FCtrlRepeat.Key(Key, FCtrlPace[Key.keysym.sym == SDLK_RCTRL], SdlNowMs());
    return true;
}

void TSdlKeyboard::ReadCtrlPace()
{
    const SDL_Keycode Ctrls[] = {SDLK_LCTRL, SDLK_RCTRL};
    for (int Side = 0; Side < 2; ++Side) {
        FCtrlPace[Side] = DefaultRepeatPace;
        X11KeyRepeat(FWindow, Ctrls[Side], FCtrlPace[Side]);
    }
}

void TSdlKeyboard::WatchForgottenKeys(const std::function<void(const SDL_Event&)>& Deliver)
{
    // Each delivered release clears its own mark, so any() can end the scan early.
    for (std::size_t Code = 0; Code < FForgotten.size() && FForgotten.any(); ++Code) {
        if (!FForgotten[Code])
            continue;
        SDL_Event Released{};
        Released.type = SDL_KEYUP;
        Released.key.type = SDL_KEYUP;
        Released.key.state = SDL_RELEASED;
        Released.key.keysym.scancode = static_cast<SDL_Scancode>(Code);
        Released.key.keysym.sym = SDL_GetKeyFromScancode(Released.key.keysym.scancode);
        if (!X11KeyHeld(FWindow, Released.key.keysym.sym).value_or(false))
            Deliver(Released);
    }
}

THeldKeys TSdlKeyboard::KeysHeldNow() const
{
    THeldKeys Held = FKeysDown;
    // Here no answer keeps the key held, the opposite of TrackKey: SDL's own record then stands.
    for (std::size_t Code = 0; Code < Held.size(); ++Code)
        if (Held[Code] && !X11KeyHeld(FWindow, SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(Code))).value_or(true))
            Held[Code] = false;
    return Held;
}

TKeyPress TSdlKeyboard::CtrlRepeatDue()
{
    const SDL_Keycode Key = FCtrlRepeat.Due(SdlNowMs());
    if (Key == SDLK_UNKNOWN)
        return TKeyPress{};
    // Read at each repeat, not at the press: Shift may have been released since without ending the
    // repeats.
    const auto Mod = static_cast<Uint16>(SDL_GetModState());
    return TKeyPress{VirtualKey(Key, Mod), (Mod & KMOD_SHIFT) != 0, SDL_GetScancodeFromKey(Key)};
}

int TSdlKeyboard::MsToNextRepeat(std::int64_t NowMs) const
{
    return FCtrlRepeat.MsToNext(NowMs);
}
