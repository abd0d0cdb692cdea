// What the X server knows of the keyboard and SDL 2.26 does not tell: which
// window has it, whether a key is held down now, and the desktop's
// key-repeat pace.
#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "RepeatPace.h"

struct SDL_Window;

// Whether the X server sends the keys to Box now. SDL names the window that
// had the focus for a while after the focus moved; false where the window is
// not an X one.
bool HasX11Focus(SDL_Window* Box);

// Whether the X server has Key held down now: SDL forgets the keys held when
// the focus moves from one of the game's windows to another, and says they
// were released. Nothing where the window is not an X one, or Key is not one
// the game or its boxes answer to.
std::optional<bool> X11KeyHeld(SDL_Window* Window, SDL_Keycode Key);

// How the X server repeats Key when it is held: its XKB controls' delay and
// interval; Off when it repeats no key, or repeats Key already itself.
// Nothing (false) where the window is not an X one.
bool X11KeyRepeat(SDL_Window* Window, SDL_Keycode Key, TRepeatPace& Pace);
