// What every backend's message loop must do, run on each loop in its own test
// program. TLoop is that loop's fixture (a TLoopTest), which says how a box is
// found, read and answered on its backend, how a player would reach the main
// window while a box is up, and how the test waits a millisecond:
//   ShownBox(), CaptionOf(Box), AnswerBox(Box, Button),
//   ReachForTheMainWindow(), MainWindowTookInput(), SleepAMillisecond().
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SystemTickSteps.h"
#include "platform/Image.h"
#include "platform/System.h"

template <class TLoop>
class TheLoop : public TLoop {};

TYPED_TEST_SUITE_P(TheLoop);

TYPED_TEST_P(TheLoop, WhileABoxIsUpTheTimerGoesOnAndTheMainWindowTakesNoInput)
{
    int Ticks = 0, TicksWhileBoxUp = 0, Answer = -1;
    this->OnTick = [&] {
        ++Ticks;
        if (this->BoxUp) {
            // Shown from the timer's handler, the box's loop calls the timer again.
            if (++TicksWhileBoxUp == 5)
                this->ReachForTheMainWindow();
            if (TicksWhileBoxUp == 10)
                this->AnswerBox(this->ShownBox(), IDNO);
            return;
        }
        if (Answer < 0 && Ticks == 3) {
            this->BoxUp = true;
            Answer = this->App.MessageBox("Play again?", "Play again?", MB_YESNO);
            this->BoxUp = false;
        }
        if (Ticks > TicksWhileBoxUp + 6)
            this->App.Terminate();
    };
    this->App.Run();
    EXPECT_EQ(Answer, IDNO);
    EXPECT_GE(TicksWhileBoxUp, 10);
    EXPECT_EQ(this->IdleWhileBoxUp, 0) << "the idle event was raised while the box was up";
    EXPECT_GT(this->Idle, 0);
    EXPECT_FALSE(this->MainWindowTookInput()) << "the main window took input while the box was up";
    EXPECT_EQ(this->ShownBox(), nullptr) << "the box is still there";
}

TYPED_TEST_P(TheLoop, AFrameThatCannotBeDrawnIsShownInTheErrorBoxAndTheGameGoesOn)
{
    TImage* Sprite = this->NewSprite();

    int Ticks = 0, Boxes = 0, TicksAfter = 0;
    std::string Caption;
    this->OnTick = [&] {
        const auto Shown = this->ShownBox();
        // Grown too wide for any picture to be made at its size.
        if (++Ticks == 2)
            Sprite->Width = 1 << 30;
        if (Shown != nullptr && Boxes == 0) {
            ++Boxes;
            Caption = this->CaptionOf(Shown);
            // The player reads it and answers; the sprite comes back to a size
            // that can be drawn.
            Sprite->Width = 10;
            this->AnswerBox(Shown, IDOK);
        } else if (Boxes > 0 && Shown == nullptr && ++TicksAfter == 5) {
            this->App.Terminate();
        }
    };
    EXPECT_NO_THROW(this->App.Run());
    EXPECT_EQ(Boxes, 1) << "no error box, or more than one";
    EXPECT_EQ(Caption, "Zarnok by Quillet");
    EXPECT_EQ(TicksAfter, 5) << "the game did not go on";
}

TYPED_TEST_P(TheLoop, TheTickCountMovesInSystemTicks)
{
    ExpectTickCountOnSystemTicks(this->Backend, [] { TypeParam::SleepAMillisecond(); });
}

REGISTER_TYPED_TEST_SUITE_P(TheLoop, WhileABoxIsUpTheTimerGoesOnAndTheMainWindowTakesNoInput,
                            AFrameThatCannotBeDrawnIsShownInTheErrorBoxAndTheGameGoesOn,
                            TheTickCountMovesInSystemTicks);
