// How many of the window's pixels each of the game's pixels takes, as the
// desktop asks for on a high-density screen.
#pragma once

struct SDL_Window;

// 2 when the X desktop asks for double size (Xft.dpi of 192 or more in its
// resources, or GDK_SCALE=2), else 1. On Wayland the compositor scales the
// window itself (SDL then draws it twice as large, pixel for pixel): 1.
int DesktopScale(SDL_Window* Window);
