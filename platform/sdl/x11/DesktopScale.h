// How many of the screen's pixels each of the game's pixels takes, as the
// desktop asks: on X11 GDK_SCALE where it is set, else the desktop's Xft.dpi
// over 96, the dpi the game was designed at (1.25, 1.5 ... as the desktop's
// toolkits read them); never less than 1. On Wayland the compositor gives
// the window a whole scale, which SDL draws itself, pixel for pixel, and
// shrinks any fractional one it shows: 1 here.
#pragma once

struct SDL_Window;

double DesktopScale(SDL_Window* Window);
