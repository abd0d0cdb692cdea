// The SDL message loop on SDL's dummy video driver, with no display: while a
// box is up the timers go on and the main window takes no input, but keys
// typed before the box came go to it; a frame that cannot be drawn is shown
// in the error box and the game goes on; the tick count moves in the system
// tick's steps.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LoopTest.h"
#include "SystemTickSteps.h"
#include "platform/sdl/SdlBackend.h"

namespace {

class SdlLoop : public TLoopTest<TSdlBackend> {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // The box is the window made after the main one.
    static SDL_Window* Box() { return SDL_GetWindowFromID(2); }

    static void Push(Uint32 Type, Uint32 Window, SDL_Keycode Key = 0, Uint8 WindowEvent = 0)
    {
        SDL_Event E{};
        E.type = Type;
        if (Type == SDL_KEYDOWN) {
            E.key.windowID = Window;
            E.key.state = SDL_PRESSED;
            E.key.keysym.sym = Key;
        } else {
            E.window.windowID = Window;
            E.window.event = WindowEvent;
        }
        SDL_PushEvent(&E);
    }
};

}  // namespace

TEST_F(SdlLoop, WhileABoxIsUpTheTimerGoesOnAndTheMainWindowTakesNoInput)
{
    int Ticks = 0, TicksWhileBoxUp = 0, Answer = -1;
    OnTick = [&] {
        ++Ticks;
        if (BoxUp) {
            // Shown from the timer's handler, the box's loop calls the timer again.
            if (++TicksWhileBoxUp == 5) {
                Push(SDL_KEYDOWN, 1, SDLK_RIGHT);
                Push(SDL_WINDOWEVENT, 1, 0, SDL_WINDOWEVENT_CLOSE);
            }
            if (TicksWhileBoxUp == 10)
                Push(SDL_KEYDOWN, SDL_GetWindowID(Box()), SDLK_n);
            return;
        }
        if (Answer < 0 && Ticks == 3) {
            BoxUp = true;
            Answer = App.MessageBox("Play again?", "Play again?", MB_YESNO);
            BoxUp = false;
        }
        if (Ticks > TicksWhileBoxUp + 6)
            App.Terminate();
    };
    App.Run();
    EXPECT_EQ(Answer, IDNO);
    EXPECT_GE(TicksWhileBoxUp, 10);
    EXPECT_EQ(IdleWhileBoxUp, 0) << "the idle event was raised while the box was up";
    EXPECT_GT(Idle, 0);
    EXPECT_EQ(KeysReceived, 0) << "a key on the main window reached the game while the box was up";
    EXPECT_EQ(CloseRequests, 0) << "a close request on the main window reached the game while the box was up";
    EXPECT_EQ(Box(), nullptr) << "the box is still there";
}

TEST_F(SdlLoop, AKeyTypedAheadOfABoxAnswersIt)
{
    // Escape and Return pressed at once, both while the main window had the
    // focus: the first asks, the second answers.
    int Answer = -1;
    Form->OnKeyDown = [&](TObject*, WORD&, TShiftState) {
        ++KeysReceived;
        if (Answer < 0)
            Answer = App.MessageBox("Are you SURE you want to exit?", "Exit?", MB_YESNO);
        App.Terminate();
    };
    int Ticks = 0;
    OnTick = [&] {
        if (++Ticks == 500)  // half a second: the Return was lost
            App.Terminate();
    };
    Push(SDL_KEYDOWN, 1, SDLK_ESCAPE);
    Push(SDL_KEYDOWN, 1, SDLK_RETURN);
    App.Run();
    EXPECT_EQ(Answer, IDYES);
    EXPECT_EQ(KeysReceived, 1) << "the answer reached the game too";
}

TEST_F(SdlLoop, AFrameThatCannotBeDrawnIsShownInTheErrorBoxAndTheGameGoesOn)
{
    TImage* Sprite = NewSprite();

    int Ticks = 0, Boxes = 0, TicksAfter = 0;
    std::string Caption;
    OnTick = [&] {
        SDL_Window* Shown = Box();
        // Grown too wide for any picture to be made at its size.
        if (++Ticks == 2)
            Sprite->Width = 1 << 30;
        if (Shown != nullptr && Boxes == 0) {
            ++Boxes;
            Caption = SDL_GetWindowTitle(Shown);
            // The player reads it and answers; the sprite comes back to a size
            // that can be drawn.
            Sprite->Width = 10;
            Push(SDL_KEYDOWN, SDL_GetWindowID(Shown), SDLK_RETURN);
        } else if (Boxes > 0 && Shown == nullptr && ++TicksAfter == 5) {
            App.Terminate();
        }
    };
    EXPECT_NO_THROW(App.Run());
    EXPECT_EQ(Boxes, 1);
    EXPECT_EQ(Caption, "Zarnok by Quillet");
    EXPECT_EQ(TicksAfter, 5) << "the game did not go on";
}

TEST_F(SdlLoop, TheTickCountMovesInSystemTicks)
{
    ExpectTickCountOnSystemTicks(Backend, [] { SDL_Delay(1); });
}
