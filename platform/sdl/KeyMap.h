// SDL's keys as the original platform's virtual-key codes.
#pragma once

#include <SDL_events.h>

#include "KeyPress.h"
#include "platform/System.h"

// The virtual-key code of a key pressed with the modifiers Mod (SDL_Keymod).
// Never a key's character code: the apostrophe is 39, the same number as the
// Right arrow's virtual key.
WORD VirtualKey(SDL_Keycode Key, Uint16 Mod);

// A typed key's press, for the backend's door.
TKeyPress TypedKey(const SDL_KeyboardEvent& Event);
