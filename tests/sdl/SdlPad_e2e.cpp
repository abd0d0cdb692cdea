// The game's own loop and window played with SDL's own virtual game
// controller on a private X server under a window manager, as a player with
// a pad plugged in during a game: the pad reaches the game only while its
// window has the keyboard, as SDL hands pads to the program in front.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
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

// The pad's repeats are the game's own: never before their time (the first
// 500 ms after the press, then one every 33 ms at most), and on a busy machine
// later, one late given once. Each step of the ship is seen at a round of the
// loop: it was made after the round two before.
TEST_F(SdlPad, DPadRightMovesTheShipTenPixelsAndHeldItRepeatsAfterHalfASecond)
{
    int Start = -1, Tapped = -1, Steps = 0;
    Uint64 PressedAt = 0, ReleasedAt = 0, HeldAt = 0, FirstAfter = 0, FirstSeen = 0, LastSeen = 0;
    Uint64 Looked[2] = {0, 0};  // the last two rounds' times
    int Seen = 0;
    OnTick = [&] {
        const int Left = Form1->Image2->Left;
        const Uint64 Now = SDL_GetTicks64();
        switch (Ticks) {
        case 6: Start = Seen = Left; PressedAt = Now; Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); break;
        case 10: ReleasedAt = Now; Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); break;
        case 16:
            Tapped = Left - Start;
            Seen = Left;
            Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
            HeldAt = Now;
            break;
        default: break;
        }
        if (Ticks > 16 && Left > Seen) {
            Steps += (Left - Seen) / 10;
            Seen = Left;
            if (Steps >= 2 && FirstSeen == 0) {  // the press's own step, then the first repeat
                FirstAfter = Looked[0];
                FirstSeen = Now;
            }
            LastSeen = Now;
        }
        // Held until ten repeats have come, however long a busy machine takes.
        if (Ticks > 16 && (Steps >= 11 || Now - HeldAt >= 10000)) {
            Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
            App.Terminate();
        }
        Looked[0] = Looked[1];
        Looked[1] = Now;
    };
    App.Run();
    std::printf("the first repeat came %d to %d ms after the press; %d repeats in %d ms after it\n",
                static_cast<int>(FirstAfter - HeldAt), static_cast<int>(FirstSeen - HeldAt), Steps - 1,
                static_cast<int>(LastSeen - FirstSeen));
    // Let go before its first repeat was due, a press is one step.
    if (ReleasedAt - PressedAt < 500) {
        EXPECT_EQ(Tapped, 10);
    }
    ASSERT_GE(Steps, 11) << "a held D-pad does not repeat";
    EXPECT_GE(FirstSeen - HeldAt, 500u) << "the first repeat came early";
    EXPECT_LT(FirstAfter - HeldAt, 700u) << "the first repeat came late";
    // No more than one every 33 ms: from the first to the last, 9 intervals.
    EXPECT_GE(LastSeen - FirstAfter, 9u * 33u) << "the repeats come faster than one every 33 ms";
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
