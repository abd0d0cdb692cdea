#include "X11Background.h"

#include <SDL.h>

#include "X11Window.h"

void SetX11Background(SDL_Window* Window, std::optional<TColor> Colour)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return;
    Display* Display = Info.info.x11.display;
    if (!Colour) {
        XSetWindowBackgroundPixmap(Display, Info.info.x11.window, None);
    } else {
        // The pixel as the window's visual holds it, which is the format SDL
        // gives its surface.
        SDL_PixelFormat* Format = SDL_AllocFormat(SDL_GetWindowPixelFormat(Window));
        if (Format == nullptr)
            return;  // the screen under it shows through a moment longer
        XSetWindowBackground(Display, Info.info.x11.window, SDL_MapRGB(Format, Colour->R, Colour->G, Colour->B));
        SDL_FreeFormat(Format);
    }
    XFlush(Display);
}
