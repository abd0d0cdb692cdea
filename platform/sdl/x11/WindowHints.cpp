#include "WindowHints.h"

#include <SDL.h>
#include <X11/Xatom.h>

#include "WindowInfo.h"

namespace {

// The Motif window manager's hints, as every X manager still reads them.
constexpr long HasFunctions = 1 << 0, HasDecorations = 1 << 1;
constexpr long ResizeFunction = 1 << 1, MoveFunction = 1 << 2, MinimizeFunction = 1 << 3,
               MaximizeFunction = 1 << 4, CloseFunction = 1 << 5;
constexpr long BorderDecoration = 1 << 1, ResizeHandles = 1 << 2, TitleDecoration = 1 << 3,
               MenuDecoration = 1 << 4, MinimizeButton = 1 << 5, MaximizeButton = 1 << 6;

struct TMotifHints {
    long Flags, Functions, Decorations, InputMode, State;
};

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

void OfferBorderIcons(SDL_Window* Window, int BorderIcons, bool Sizeable)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return;
    TMotifHints Hints{HasFunctions | HasDecorations, MoveFunction, BorderDecoration | TitleDecoration, 0, 0};
    if (Sizeable) {
        Hints.Functions |= ResizeFunction;
        Hints.Decorations |= ResizeHandles;
    }
    if ((BorderIcons & biSystemMenu) != 0) {
        Hints.Functions |= CloseFunction;
        Hints.Decorations |= MenuDecoration;
    }
    if ((BorderIcons & biMinimize) != 0) {
        Hints.Functions |= MinimizeFunction;
        Hints.Decorations |= MinimizeButton;
    }
    if ((BorderIcons & biMaximize) != 0) {
        Hints.Functions |= MaximizeFunction;
        Hints.Decorations |= MaximizeButton;
    }
    Display* Display = Info.info.x11.display;
    const Atom Property = XInternAtom(Display, "_MOTIF_WM_HINTS", False);
    // Format 32: Xlib takes each item as a long.
    XChangeProperty(Display, Info.info.x11.window, Property, Property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&Hints), 5);
    XFlush(Display);
}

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
