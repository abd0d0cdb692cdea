/*
 * Turns a paint callback's exception into an error box, with one flag that stops draws nested
 * inside it.
 */
#include "FrameGuard.h"

#include <exception>

#include "platform/Application.h"

void TFrameGuard::Draw(TApplication& App, const std::function<void()>& Paint)
{
    if (FShowingFailure)
        return;
    try {
        Paint();
    } catch (const std::exception& E) {
        FShowingFailure = true;
        // The destructor clears the flag even if ShowException throws, so later frames are drawn.
        struct TShown {
            bool& Showing;
            ~TShown() { Showing = false; }
        } Shown{FShowingFailure};
        App.ShowException(E);
    }
}
