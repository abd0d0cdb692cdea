// The X window behind an SDL window, for what SDL 2.26 cannot tell or ask
// the X server itself.
#pragma once

#include <SDL_syswm.h>

// Fills Info and says true where Window is an X one; false elsewhere
// (Wayland, SDL's dummy driver, no window).
inline bool X11WindowInfo(SDL_Window* Window, SDL_SysWMinfo& Info)
{
    SDL_VERSION(&Info.version);
    return Window != nullptr && SDL_GetWindowWMInfo(Window, &Info) && Info.subsystem == SDL_SYSWM_X11;
}
