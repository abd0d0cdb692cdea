// Where the keys a pad presses go: to the box up as its keys, else to the
// game as its keys, in the order they were pressed.
#pragma once

#include <cstdint>

#include "GamepadKeys.h"
#include "platform/Application.h"

// Hands the keys the pads have pressed by NowMs to Target, until the
// application ends or the box up is answered: what was pressed after that
// is for the box under it or the game, in a round of their own loop.
// Target is what the backend does with a pad's key:
//   bool BoxUp() const: whether a box is up, whose keys they are then;
//   bool PressBoxKey(const TPadPress&): presses it in the box up, true once
//     that box has its answer;
//   void PressGameKey(const TPadPress&): presses it in the game's window.
// A template, not virtual calls: on the page a call that may sleep (a key
// of the game's may bring up a box) costs each function it passes through.
template <class TTarget>
void HandOnPadKeys(TGamepadKeys& Keys, std::int64_t NowMs, const TApplication& App, TTarget& Target)
{
    while (!App.Terminated()) {
        const TPadPress Press = Keys.Take(NowMs);
        if (Press.Key == 0)
            return;
        if (!Target.BoxUp())
            Target.PressGameKey(Press);
        else if (Target.PressBoxKey(Press))
            return;
    }
}
