// The player's hands on the desktop: keys, clicks and moves through
// xdotool (XTEST, as a keyboard and a mouse send them), and the close
// request the window manager sends.
#include "Desktop.h"

#include <X11/Xlib.h>

#include <cstdlib>

void TDesktop::Move(const TWindow& W, int Left, int Top) const
{
    Run("xdotool windowmove " + Hex(W.Id) + " " + std::to_string(Left) + " " + std::to_string(Top));
}

void TDesktop::Key(const TWindow& W, const std::string& Keys) const
{
    // To the window with the focus the keys go through the server, as a
    // keyboard's do. Sent to it with --window, xdotool presses them in the
    // server too, then sends their release to the window: a box that closed
    // at the press would leave the key held down, repeating.
    // A box may also close at a press, before the release sent to it: xdotool
    // then fails, and that is no failure of the game's.
    if (Focus() == W.Id)
        Key(Keys);
    else if (std::system(("xdotool key --window " + Hex(W.Id) + " " + Keys + " >/dev/null 2>&1").c_str()) != 0) {
        // xdotool's failure to send a release is no failure of the game's.
    }
}

void TDesktop::Key(const std::string& Keys) const
{
    Run("xdotool key " + Keys);
}

void TDesktop::Click(int X, int Y) const
{
    Run("xdotool mousemove " + std::to_string(X) + " " + std::to_string(Y) + " click 1");
}

void TDesktop::KeyDown(const std::string& Key) const
{
    Run("xdotool keydown " + Key);
}

void TDesktop::KeyUp(const std::string& Key) const
{
    Run("xdotool keyup " + Key);
}

void TDesktop::MovePointerInto(const TWindow& W) const
{
    Run("xdotool mousemove " + std::to_string(W.Left + W.Width / 2) + " " + std::to_string(W.Top + W.Height / 2));
}

void TDesktop::RequestClose(const TWindow& W) const
{
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W.Id;
    E.xclient.message_type = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False));
    E.xclient.data.l[1] = CurrentTime;
    XSendEvent(FDisplay, W.Id, False, NoEventMask, &E);
    XFlush(FDisplay);
}
