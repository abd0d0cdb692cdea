// One round of a backend's message loop, the main one or a box's, in the
// order every backend keeps: deliver what has come, fire the timers that are
// due, raise the idle event (only in the main loop: the original's boxes
// raise none), draw what changed, then wait for the next tick or event. The
// loop may end at any step (the application terminated, or the box was
// answered): the round stops there.
#pragma once

#include <cstdint>

class TApplication;
class TBoxState;
class TTimerSchedule;

// Which loop runs.
struct TLoop {
    TApplication& App;
    const TBoxState* Box = nullptr;  // the box whose loop it is; none for the main loop
    bool Over() const;
};

// The steps of a round that are each backend's own.
class TLoopSteps {
public:
    // Hands on what has come from the window system, until the loop is over.
    virtual void DeliverEvents(const TLoop& Loop) = 0;
    // Whole system ticks since the game started.
    virtual std::int64_t SystemTicks() const = 0;
    virtual void Draw(TApplication& App) = 0;
    // Until the next tick, or the next event where the system can wait for one.
    virtual void Wait(TApplication& App) = 0;

protected:
    ~TLoopSteps() = default;
};

void RunLoopRound(const TLoop& Loop, TTimerSchedule& Timers, TLoopSteps& Steps);
