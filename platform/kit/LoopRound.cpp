/*
 * Drives a backend's TLoopSteps and the shared timers through one round, asking Over after each
 * step that may run handlers, so that a loop found finished does not go on to Wait.
 */
#include "LoopRound.h"

#include "BoxState.h"
#include "TimerSchedule.h"
#include "platform/Application.h"

bool TLoop::Over() const
{
    return App.Terminated() || (Box != nullptr && Box->Answered());
}

void RunLoopRound(const TLoop& Loop, TTimerSchedule& Timers, TLoopSteps& Steps)
{
    Steps.DeliverEvents(Loop);
    if (Loop.Over())
        return;
    Timers.Fire(Loop.App, Steps.SystemTicks());
    if (Loop.Over())
        return;
    if (Loop.Box == nullptr) {
        Loop.App.HandleIdle();
        if (Loop.Over())
            return;
    }
    Steps.Draw(Loop.App);
    if (Loop.Over())
        return;
    Steps.Wait(Loop.App);
}
