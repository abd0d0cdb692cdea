// A key pressed, as it goes through the SDL backend's one door (the backend's
// PressKey) to the game's window or to the box up.
#pragma once

#include "platform/System.h"

struct TKeyPress {
    WORD Key = 0;  // the virtual-key code; 0: nothing pressed
    bool Shift = false;
    // The key's SDL scancode, by which a box knows a key held as it came up;
    // -1 for a pad's button.
    int Scancode = -1;
    // The character the key types on the player's layout, for a box's access
    // letters beyond A to Z (Д on a Russian layout); 0 for none.
    char32_t Letter = 0;
};
