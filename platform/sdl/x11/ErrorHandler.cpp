/*
 * Filters out one kind of X error and hands on the rest.
 */
#include "ErrorHandler.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler GXlibHandler = nullptr;

int OnError(Display* Server, XErrorEvent* Error)
{
    if (Error->error_code == BadWindow && Error->request_code == X_SendEvent)
        return 0;
    return GXlibHandler != nullptr ? GXlibHandler(Server, Error) : 0;
}

}  // namespace

void IgnoreLateWakeupErrors()
{
    // A second install would store OnError in GXlibHandler, and it would recurse.
    if (GXlibHandler == nullptr)
        GXlibHandler = XSetErrorHandler(OnError);
}
