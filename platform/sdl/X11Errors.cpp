/*
 * Chains an error handler in front of the one already set.
 */
#include "X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler Before = nullptr;

int Handle(Display* Display, XErrorEvent* Error)
{
    if (Error->error_code == BadWindow && Error->request_code == X_SendEvent)
        return 0;
    return Before != nullptr ? Before(Display, Error) : 0;
}

}  // namespace

void PassOverEventsToClosedWindows()
{
    // Set once: saving Handle as Before would make it call itself without end.
    if (Before == nullptr)
        Before = XSetErrorHandler(Handle);
}
