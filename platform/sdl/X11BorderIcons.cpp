/*
 * Builds one property from the form's flags and writes it on the X window. Functions say what the
 * manager lets the player do and decorations what it draws, so each choice sets a bit in both.
 */
#include "X11BorderIcons.h"

#include <SDL.h>

#include "X11Window.h"
#include "platform/System.h"

namespace {

// The Motif window manager's hints, as every X manager still reads them.
constexpr long HasFunctions = 1 << 0, HasDecorations = 1 << 1;
constexpr long ResizeFunction = 1 << 1, MoveFunction = 1 << 2, MinimizeFunction = 1 << 3,
               MaximizeFunction = 1 << 4, CloseFunction = 1 << 5;
constexpr long BorderDecoration = 1 << 1, ResizeHandles = 1 << 2, TitleDecoration = 1 << 3,
               MenuDecoration = 1 << 4, MinimizeButton = 1 << 5, MaximizeButton = 1 << 6;

// Sent to the server as it lies in memory, so the order and the five longs must stay.
struct TMotifHints {
    long Flags, Functions, Decorations, InputMode, State;
};

}  // namespace

void OfferBorderIcons(SDL_Window* Window, int BorderIcons, bool Sizeable)
{
    SDL_SysWMinfo Info;
    if (!X11WindowInfo(Window, Info))
        return;
    // A window with system menu and minimise, not sizeable, ends with Functions 4 + 32 + 8 = 44
    // and Decorations 2 + 8 + 16 + 32 = 58.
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
    // Xlib buffers requests; without this the hints could reach the server late.
    XFlush(Display);
}
