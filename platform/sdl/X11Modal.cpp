#include "X11Modal.h"

#include <SDL.h>
#include <X11/Xatom.h>

#include "X11Window.h"

void MarkModal(SDL_Window* Box)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Box, Info))
        return;
    Display* Display = Info.info.x11.display;
    const Atom State = XInternAtom(Display, "_NET_WM_STATE", False);
    const Atom Modal = XInternAtom(Display, "_NET_WM_STATE_MODAL", False);
    const Atom Type = XInternAtom(Display, "_NET_WM_WINDOW_TYPE", False);
    const Atom Dialog = XInternAtom(Display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const ::Window Window = Info.info.x11.window;
    // Added to the states SDL has set (such as not in the task bar).
    XChangeProperty(Display, Window, State, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&Modal),
                    1);
    // A dialog, not the ordinary window SDL says: managers only treat
    // dialogs as modal, and give them no buttons to maximise them.
    XChangeProperty(Display, Window, Type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&Dialog),
                    1);
    XFlush(Display);
}

bool HasX11Focus(SDL_Window* Box)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Box, Info))
        return false;
    ::Window Focused = None;
    int RevertTo = 0;
    XGetInputFocus(Info.info.x11.display, &Focused, &RevertTo);
    return Focused == Info.info.x11.window;
}
