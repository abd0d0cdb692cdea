// The keyboard as the SDL backend keeps it: the keys held down, which SDL
// forgets as the focus moves between the game's windows, and the repeats of
// a held Ctrl, which X11 and Wayland do not send. The window and its loop
// hand it every key event; it asks the X server what SDL 2.26 does not tell.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

#include "KeyPress.h"
#include "platform/kit/HeldRepeat.h"
#include "x11/RepeatPace.h"

struct SDL_KeyboardEvent;
struct SDL_Window;
union SDL_Event;

// The keys held down, by SDL's scancode (of which there are 512).
using THeldKeys = std::bitset<512>;

// Whether Event is a fresh press of either Ctrl, from which its repeats start.
bool StartsCtrlRepeat(const SDL_KeyboardEvent& Event);

// The original platform repeats every key held down, Ctrl too; X11 and
// Wayland's compositors repeat no modifier key, so a held Ctrl would fire
// once. The game makes its repeats up, at the desktop's own pace, as a held Up
// repeats: only the key pressed last repeats, until it is released.
class TCtrlRepeat {
public:
    // Every key event of the game's window, at NowMs (the backend's clock).
    // A fresh press of either Ctrl starts its repeats at Pace; any other
    // press, or Ctrl's release, ends them. A repeat that the desktop sends
    // of Ctrl itself ends them too: it repeats Ctrl already.
    void Key(const SDL_KeyboardEvent& Event, const TRepeatPace& Pace, std::int64_t NowMs);
    // No more repeats: the window lost the keyboard.
    void Stop() { FRepeat.Stop(); }
    // The key (SDL_Keycode) to repeat now, 0 (SDLK_UNKNOWN) for none.
    std::int32_t Due(std::int64_t NowMs) { return FRepeat.Due(NowMs) ? FKey : 0; }
    // Milliseconds until the next repeat; -1 when none is coming.
    int MsToNext(std::int64_t NowMs) const { return FRepeat.MsToNext(NowMs); }

private:
    std::int32_t FKey = 0;
    THeldRepeat FRepeat;
};

// The held keys and the Ctrl repeats of the game's windows.
class TSdlKeyboard {
public:
    // The game's main window, whose X connection is asked; reads the
    // desktop's pace for either Ctrl.
    void Attach(SDL_Window* Window);
    // Keeps the record of the keys held down; false for a release that SDL
    // makes up as the focus moves between the game's windows (to a box, from
    // a box to the next: BoxUp), while the key is still held. SDL then takes
    // the key for released: it reports its next repeat as a fresh press, and
    // its real release not at all. Only then is the X server asked: not for
    // every key in play.
    bool TrackKey(const SDL_KeyboardEvent& Key, bool BoxUp);
    // The release of a key SDL has forgotten, once the X server has it:
    // handed to Deliver as SDL would have reported it.
    void WatchForgottenKeys(const std::function<void(const SDL_Event&)>& Deliver);
    // The desktop's pace for the left and the right Ctrl held down, read when
    // the game's window gains the keyboard: the player may have changed it
    // meanwhile.
    void ReadCtrlPace();
    // The keys held down as a box comes up: those pressed and not released,
    // as the X server still holds them (one released while SDL did not see
    // it is not).
    THeldKeys KeysHeldNow() const;
    // The repeat of a held Ctrl that the desktop does not send, when one is
    // due; Key 0 for none.
    TKeyPress CtrlRepeatDue();
    // No more Ctrl repeats: the keyboard has gone to another program.
    void StopCtrlRepeat() { FCtrlRepeat.Stop(); }
    // Milliseconds from NowMs until the next made-up repeat; -1 when none is coming.
    int MsToNextRepeat(std::int64_t NowMs) const;

private:
    SDL_Window* FWindow = nullptr;
    // The keys the game has had pressed and not released, in any of its windows.
    THeldKeys FKeysDown;
    // Those of them that SDL says were released while the X server still
    // holds them: SDL will not report their release, the loop watches for it.
    THeldKeys FForgotten;
    TCtrlRepeat FCtrlRepeat;
    TRepeatPace FCtrlPace[2];
};
