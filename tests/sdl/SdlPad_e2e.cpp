// The game's own loop and window played with SDL's own virtual game
// controller on a private X server under a window manager, as a player with
// a pad plugged in during a game: the pad reaches the game only while its
// window has the keyboard, as SDL hands pads to the program in front.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Desktop.h"
#include "game/GameVars.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/Unit1.h"

class SdlPad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OnScreen = std::make_unique<TDesktop>(TManager::Openbox);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    static void TearDownTestSuite() { OnScreen.reset(); }

    SdlPad()
    {
        App.Title = "Zarnok by Quillet";
        App.CreateForm(Form1, Game);
        // A witness beside the game's timer: it plays the player's part.
        auto* Witness = new TTimer(Form1);
        Witness->Interval = 1;
        Witness->OnTimer = [this](TObject*) {
            // The player's part starts once the window manager has given
            // the window the keyboard.
            if (++Waited > 64 * 10) {  // ten seconds: it waited for nothing
                App.Terminate();
                return;
            }
            if (Ticks == 0 && SDL_GetKeyboardFocus() == nullptr)
                return;
            ++Ticks;
            if (Ticks == 2)
                Attach();
            else if (Ticks > 2)
                OnTick();
        };
    }

    ~SdlPad() override
    {
        if (Pad != nullptr) {
            SDL_JoystickClose(Pad);
            SDL_JoystickDetachVirtual(Index);
        }
    }

    void Attach()
    {
        SDL_VirtualJoystickDesc Desc{};
        Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        Index = SDL_JoystickAttachVirtualEx(&Desc);
        ASSERT_GE(Index, 0) << SDL_GetError();
        Pad = SDL_JoystickOpen(Index);
        ASSERT_NE(Pad, nullptr) << SDL_GetError();
    }

    void Set(SDL_GameControllerButton Button, bool Down) { SDL_JoystickSetVirtualButton(Pad, Button, Down ? 1 : 0); }

    static bool BoxUp() { return SDL_GetWindowFromID(2) != nullptr || SDL_GetWindowFromID(3) != nullptr; }
    // Which of the game's windows has the keyboard: 1 the main one, 0 none.
    static Uint32 InFront()
    {
        SDL_Window* Focus = SDL_GetKeyboardFocus();
        return Focus == nullptr ? 0 : SDL_GetWindowID(Focus);
    }

    TSdlBackend Backend;
    TApplication App{Backend};
    TGameVars Game;
    SDL_Joystick* Pad = nullptr;
    int Index = -1;
    int Ticks = 0;   // since the window had the keyboard
    int Waited = 0;  // since the loop began
    std::function<void()> OnTick = [] {};
    static std::unique_ptr<TDesktop> OnScreen;
};

std::unique_ptr<TDesktop> SdlPad::OnScreen;

TEST_F(SdlPad, DPadRightMovesTheShipTenPixelsAndHeldItRepeatsAfterHalfASecond)
{
    int Start = -1, Tapped = -1, FirstRepeatMs = -1;
    Uint64 HeldAt = 0;
    OnTick = [&] {
        const int Left = Form1->Image2->Left;
        switch (Ticks) {
        case 6: Start = Left; Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); break;
        case 10: Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); break;
        case 16:
            Tapped = Left - Start;
            Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
            HeldAt = SDL_GetTicks64();
            break;
        default: break;
        }
        if (Ticks > 16 && FirstRepeatMs < 0 && Left > Start + 20)
            FirstRepeatMs = static_cast<int>(SDL_GetTicks64() - HeldAt);
        if (Ticks > 16 && SDL_GetTicks64() - HeldAt >= 1000) {
            Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
            App.Terminate();
        }
    };
    App.Run();
    EXPECT_EQ(Tapped, 10);
    EXPECT_GE(FirstRepeatMs, 500);
    EXPECT_LT(FirstRepeatMs, 700);
    // Then about 30 a second for the other half second.
    const int Repeats = (Form1->Image2->Left - Start - 20) / 10;
    EXPECT_GE(Repeats, 10);
    EXPECT_LE(Repeats, 17);
}

TEST_F(SdlPad, AFiresStartAsksBAnswersNoAndAAnswersYes)
{
    bool Fired = false, ResumedAfterNo = false;
    int Asked = 0, Phase = 0, Since = 0;
    // Each step of the player's, a few ticks after the last.
    auto Next = [&](int After) {
        if (++Since < After)
            return false;
        Since = 0;
        ++Phase;
        return true;
    };
    OnTick = [&] {
        // A box up with the keyboard, or none up and the game's window with it.
        const bool Up = BoxUp() && InFront() > 1;
        const bool Gone = !BoxUp() && InFront() == 1;
        switch (Phase) {
        case 0: if (Next(4)) Set(SDL_CONTROLLER_BUTTON_A, true); break;
        case 1: if (Next(3)) Set(SDL_CONTROLLER_BUTTON_A, false); break;
        case 2: if (Next(3)) { Fired = Game.ShotHead != nullptr; Set(SDL_CONTROLLER_BUTTON_START, true); } break;
        case 3: if (Up && Next(3)) { ++Asked; Set(SDL_CONTROLLER_BUTTON_START, false); } break;
        case 4: if (Next(3)) Set(SDL_CONTROLLER_BUTTON_B, true); break;
        case 5: if (Next(3)) Set(SDL_CONTROLLER_BUTTON_B, false); break;
        case 6: if (Gone && Next(5)) { ResumedAfterNo = !Game.Paused; Set(SDL_CONTROLLER_BUTTON_START, true); } break;
        case 7: if (Up && Next(3)) { ++Asked; Set(SDL_CONTROLLER_BUTTON_START, false); } break;
        case 8: if (Next(3)) Set(SDL_CONTROLLER_BUTTON_A, true); break;
        default: break;
        }
    };
    App.Run();
    EXPECT_TRUE(Fired);
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(ResumedAfterNo);
    EXPECT_EQ(Phase, 9);
    EXPECT_LT(Waited, 64 * 10) << "Yes did not end the game";
}
