// A frame that cannot be drawn is shown in the error box, as a handler's
// exception is, and the game goes on. While that box is up the window is not
// drawn again: it would only fail again behind the box.
#pragma once

#include <functional>

class TApplication;

class TFrameGuard {
public:
    // Paint draws the frame, raising Exception when it cannot.
    void Draw(TApplication& App, const std::function<void()>& Paint);

private:
    bool FShowingFailure = false;
};
