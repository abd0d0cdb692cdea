// Tells an X window manager that a box is modal for the window it belongs to,
// and asks the X server whether the box has the keyboard.
#pragma once

struct SDL_Window;

// Call after SDL_SetWindowModalFor and before the box is shown. SDL 2.26 only
// names the owner (WM_TRANSIENT_FOR); as a dialog with _NET_WM_STATE_MODAL
// the manager hands the focus to the box when the player clicks on the game.
// Does nothing where the window is not an X one.
void MarkModal(SDL_Window* Box);

// Whether the X server sends the keys to Box now. SDL names the window that
// had the focus for a while after the focus moved; false where the window is
// not an X one.
bool HasX11Focus(SDL_Window* Box);
