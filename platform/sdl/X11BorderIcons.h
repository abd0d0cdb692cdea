// Tells an X window manager which buttons to put on a window's frame, as the
// form's BorderIcons say (_MOTIF_WM_HINTS, which openbox, xfwm4 and mutter
// honour): SDL 2.26 leaves minimise and maximise on every window.
#pragma once

struct SDL_Window;

// BorderIcons as the form holds them: the system menu with the close button,
// minimise, maximise. Any window can be moved, and resized if Sizeable. Call
// before the window is shown. Does nothing where the window is not an X one.
void OfferBorderIcons(SDL_Window* Window, int BorderIcons, bool Sizeable);
