// What the X server shows of the game's window where the game has not drawn
// it. SDL 2.26 gives its windows no background: the screen under them shows
// through until they are drawn.
#pragma once

#include <optional>

#include "platform/System.h"

struct SDL_Window;

// Colour fills the window wherever it is shown before the game draws it, as
// a window's own brush does on Windows: for the moment between the window
// being mapped and its first frame. No colour: an area uncovered later keeps
// what was drawn there until it is drawn again. Does nothing where the window
// is not an X one.
void SetX11Background(SDL_Window* Window, std::optional<TColor> Colour);
