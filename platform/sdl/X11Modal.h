// Tells an X window manager that a box is modal for the window it belongs to.
#pragma once

struct SDL_Window;

// Call after SDL_SetWindowModalFor and before the box is shown. SDL 2.26 only
// names the owner (WM_TRANSIENT_FOR); as a dialog with _NET_WM_STATE_MODAL
// the manager hands the focus to the box when the player clicks on the game.
// Does nothing where the window is not an X one.
void MarkModal(SDL_Window* Box);
