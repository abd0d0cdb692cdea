// A message box of the game's own, with the message loop running on under
// it. The game asks its questions from a timer's handler, inside the
// message loop; the original's modal box runs a loop of its own there, in
// which the timers keep firing (the alien flies on behind "Play again?").
// So the box runs rounds of the backend's loop until it is answered or the
// application ends, only without the idle event.
#pragma once

#include "BoxState.h"
#include "GamepadKeys.h"
#include "LoopRound.h"
#include "platform/Application.h"

// The loop under a backend's boxes, with what it shares with the main loop:
// the timers, the steps of a round and the pads, which are told of every
// box that comes and goes (a button held then presses nothing).
class TBoxLoop {
public:
    TBoxLoop(TTimerSchedule& Timers, TLoopSteps& Loop, TGamepadKeys& PadKeys)
        : FTimers(Timers), FLoop(Loop), FPadKeys(PadKeys)
    {
    }

    // Shows Box and returns its answer: IDOK, IDYES, IDNO, or IDCLOSED when
    // the application ends first, or had ended (then no box shows). App is
    // the application whose loop runs, null before it does. Box is the
    // backend's own steps of a box:
    //   const TBoxState& Show(): makes the box and shows it over the game's
    //     window and the boxes up; its buttons' state says when it is answered;
    //   void RunAlone(): no application's loop runs yet (a failed start):
    //     the box waits alone until it is answered or closed;
    //   void Push(): the box goes on top of the backend's boxes up, which
    //     take the keys and the clicks; bool Pop() takes it off and says
    //     whether any box is still up;
    //   void Close(): the box goes from the screen, answered, or as an
    //     exception leaves its loop; its state with it;
    //   void AfterLoop(): the box's loop has ended, the box has gone and is
    //     off those up: the backend's own steps after a box, as the focus
    //     going back to the window under it.
    // A template, not virtual calls: on the page each call that a function
    // on the way to a sleep makes through a pointer costs the page bytes.
    template <class TBoxSteps>
    int Run(TApplication* App, TBoxSteps& Box);

private:
    TTimerSchedule& FTimers;
    TLoopSteps& FLoop;
    TGamepadKeys& FPadKeys;
};

template <class TBoxSteps>
int TBoxLoop::Run(TApplication* App, TBoxSteps& Box)
{
    if (App != nullptr && App->Terminated())
        return IDCLOSED;
    const TBoxState& State = Box.Show();
    int Answer = IDCLOSED;
    {
        // It goes as its loop ends, however that ends.
        struct TUp {
            TBoxSteps& Box;
            TGamepadKeys* PadKeys;  // null for a box alone
            ~TUp()
            {
                Box.Close();
                if (PadKeys != nullptr)
                    PadKeys->BoxesChanged(Box.Pop());
            }
        } Up{Box, nullptr};
        if (App == nullptr) {
            Box.RunAlone();
        } else {
            Box.Push();
            Up.PadKeys = &FPadKeys;
            FPadKeys.BoxesChanged(true);
            const TLoop Under{*App, &State};
            while (!Under.Over())
                RunLoopRound(Under, FTimers, FLoop);
        }
        if (State.Answered())
            Answer = State.Answer();
    }
    if (App != nullptr)
        Box.AfterLoop();
    return Answer;
}
