#include "FrameExtents.h"

#include <SDL.h>

#include "X11Window.h"

namespace {

bool HasProperty(Display* Display, Window Window, Atom Property)
{
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    const int Result = XGetWindowProperty(Display, Window, Property, 0, 4, False, AnyPropertyType, &Type, &Format,
                                          &Count, &After, &Data);
    if (Data != nullptr)
        XFree(Data);
    return Result == Success && Type != None;
}

}  // namespace

bool AskFrameExtents(SDL_Window* Window)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return false;
    Display* Display = Info.info.x11.display;
    const ::Window Root = DefaultRootWindow(Display);
    // A manager that follows the desktop's common rules says so on the root window.
    if (!HasProperty(Display, Root, XInternAtom(Display, "_NET_SUPPORTING_WM_CHECK", False)))
        return false;

    const Atom Extents = XInternAtom(Display, "_NET_FRAME_EXTENTS", False);
    XEvent Request{};
    Request.xclient.type = ClientMessage;
    Request.xclient.window = Info.info.x11.window;
    Request.xclient.message_type = XInternAtom(Display, "_NET_REQUEST_FRAME_EXTENTS", False);
    Request.xclient.format = 32;
    XSendEvent(Display, Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &Request);
    XFlush(Display);

    // A busy machine can keep the manager from answering for a while.
    const Uint32 Start = SDL_GetTicks();
    while (SDL_GetTicks() - Start < 3000) {
        SDL_PumpEvents();
        if (HasProperty(Display, Info.info.x11.window, Extents))
            break;
        SDL_Delay(2);
    }
    if (!HasProperty(Display, Info.info.x11.window, Extents))
        return false;
    // SDL reads the frame when it handles the property's change: a frame of
    // none stays at zero.
    const Uint32 Answered = SDL_GetTicks();
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    do {
        SDL_PumpEvents();
        SDL_GetWindowBordersSize(Window, &Top, &Left, &Bottom, &Right);
        if (Top != 0 || Left != 0 || Bottom != 0 || Right != 0)
            break;
        SDL_Delay(2);
    } while (SDL_GetTicks() - Answered < 200);
    return true;
}
