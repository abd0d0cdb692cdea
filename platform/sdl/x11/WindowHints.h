// What the game tells the X server and its window manager of its windows
// before they are shown, which SDL 2.26 cannot say: the buttons on the
// frame, that a box is modal, the frame round the window (so that it is
// placed once and never jumps), and the colour shown before the first frame.
// Each does nothing where the window is not an X one.
#pragma once

#include <optional>

#include "platform/System.h"

struct SDL_Window;

// Which buttons the manager puts on the window's frame, as the form's
// BorderIcons say (_MOTIF_WM_HINTS, which openbox, xfwm4 and mutter honour):
// SDL 2.26 leaves minimise and maximise on every window. BorderIcons as the
// form holds them: the system menu with the close button, minimise, maximise.
// Any window can be moved, and resized if Sizeable. Call before the window is
// shown.
void OfferBorderIcons(SDL_Window* Window, int BorderIcons, bool Sizeable);

// That Box is modal for the window it belongs to. Call after
// SDL_SetWindowModalFor and before the box is shown. SDL 2.26 only names the
// owner (WM_TRANSIENT_FOR); as a dialog with _NET_WM_STATE_MODAL the manager
// hands the focus to the box when the player clicks on the game.
void MarkModal(SDL_Window* Box);

// Asks the window manager what frame it will draw round the hidden Window and
// waits for its answer; SDL then reports that frame as the window's borders
// (SDL_GetWindowBordersSize), and places the window by its client area inside
// it. False when no window manager runs, or none answers within 3 s.
bool AskFrameExtents(SDL_Window* Window);

// What the X server shows of the window where the game has not drawn it.
// SDL 2.26 gives its windows no background: the screen under them shows
// through until they are drawn. Colour fills the window wherever it is shown
// before the game draws it, as a window's own brush does on Windows: for the
// moment between the window being mapped and its first frame. No colour: an
// area uncovered later keeps what was drawn there until it is drawn again.
void SetX11Background(SDL_Window* Window, std::optional<TColor> Colour);
