// The SDL message loop on SDL's dummy video driver, with no display: what
// every loop does (LoopCases.h), and SDL's own: keys typed before a box came
// go to it, a key held as it came is no answer, a held Ctrl repeats. And the
// end of the game on a signal.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/kit/BoxKeyCases.h"
#include "tests/kit/LoopCases.h"
#include "tests/kit/LoopTest.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/Termination.h"

class SdlLoop : public TLoopTest<TSdlBackend> {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // The box is the window made after the main one.
    static SDL_Window* Box() { return SDL_GetWindowFromID(2); }

    // What the cases of every loop ask of this one.
    static SDL_Window* ShownBox() { return Box(); }
    static std::string CaptionOf(SDL_Window* Shown) { return SDL_GetWindowTitle(Shown); }
    // N answers No; Return the default button.
    static void AnswerBox(SDL_Window* Shown, int Button)
    {
        Push(SDL_KEYDOWN, SDL_GetWindowID(Shown), Button == IDNO ? SDLK_n : SDLK_RETURN);
    }
    // A key and a close request on the main window.
    static void ReachForTheMainWindow()
    {
        Push(SDL_KEYDOWN, 1, SDLK_RIGHT);
        Push(SDL_WINDOWEVENT, 1, 0, SDL_WINDOWEVENT_CLOSE);
    }
    bool MainWindowTookInput() const { return KeysReceived > 0 || CloseRequests > 0; }
    static void SleepAMillisecond() { SDL_Delay(1); }

    static void Push(Uint32 Type, Uint32 Window, SDL_Keycode Key = 0, Uint8 WindowEvent = 0, Uint8 Repeat = 0)
    {
        SDL_Event E{};
        E.type = Type;
        if (Type == SDL_KEYDOWN || Type == SDL_KEYUP) {
            E.key.windowID = Window;
            E.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            E.key.repeat = Repeat;
            E.key.keysym.sym = Key;
            E.key.keysym.scancode = SDL_GetScancodeFromKey(Key);
        } else {
            E.window.windowID = Window;
            E.window.event = WindowEvent;
        }
        SDL_PushEvent(&E);
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(SdlLoop, TheLoop, SdlLoop);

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

TEST_F(SdlLoop, AKeyHeldAsTheBoxComesUpIsNoAnswerUntilItIsReleased)
{
    // Return held, then Escape held too: its press asks. SDL forgets the keys
    // as the box takes the focus, and their next repeats come as fresh
    // presses and as repeats.
    int Answer = -1, TicksWhileBoxUp = 0;
    Form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
        ++KeysReceived;
        if (Answer < 0 && Key == VK_ESCAPE) {
            BoxUp = true;
            Answer = App.MessageBox("Are you SURE you want to exit?", "Exit?", MB_YESNO);
            BoxUp = false;
            App.Terminate();
        }
    };
    OnTick = [&] {
        if (!BoxUp) {
            if (Answer < 0)  // lost, or never asked
                App.Terminate();
            return;
        }
        const Uint32 At = SDL_GetWindowID(Box());
        switch (++TicksWhileBoxUp) {
        case 2: Push(SDL_KEYDOWN, At, SDLK_ESCAPE); break;
        case 3: Push(SDL_KEYDOWN, At, SDLK_ESCAPE, 0, 1); break;
        case 4: Push(SDL_KEYDOWN, At, SDLK_RETURN); break;
        case 5: Push(SDL_KEYDOWN, At, SDLK_RETURN, 0, 1); break;
        case 10:
            // Released, then pressed again: that answers No.
            Push(SDL_KEYUP, 1, SDLK_ESCAPE);
            Push(SDL_KEYDOWN, At, SDLK_ESCAPE);
            break;
        case 64: App.Terminate(); break;  // a second: no answer
        default: break;
        }
        if (TicksWhileBoxUp < 10 && Box() == nullptr)
            ADD_FAILURE() << "the box went at tick " << TicksWhileBoxUp;
    };
    Push(SDL_KEYDOWN, 1, SDLK_RETURN);
    Push(SDL_KEYDOWN, 1, SDLK_ESCAPE);
    App.Run();
    EXPECT_EQ(Answer, IDNO);
    EXPECT_GE(TicksWhileBoxUp, 10) << "a repeat of a held key answered the box";
    EXPECT_EQ(KeysReceived, 2);
}

TEST_F(SdlLoop, AHeldCtrlRepeatsUntilItIsReleasedAndNotWhileABoxIsUp)
{
    // The dummy driver says nothing of the desktop's pace: the X server's
    // default, 660 ms and then every 40 ms.
    int Ctrls = 0, Others = 0, CtrlsWhileBoxUp = 0, Ticks = 0, Released = 0;
    Form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
        ++(BoxUp ? CtrlsWhileBoxUp : Key == VK_CONTROL ? Ctrls : Others);
    };
    OnTick = [&] {
        ++Ticks;
        if (Ticks == 48) {  // held for 0.75 s: the repeats have begun
            Released = Ctrls;
            Push(SDL_KEYUP, 1, SDLK_RCTRL);
        }
        if (Ticks == 56)
            Push(SDL_KEYDOWN, 1, SDLK_LCTRL);
        if (Ticks == 110) {  // held again, a box comes from the timer
            BoxUp = true;
            App.MessageBox("Play again?", "Play again?", MB_YESNO);
            BoxUp = false;
        }
        if (BoxUp && Ticks == 115)
            Push(SDL_KEYDOWN, SDL_GetWindowID(Box()), SDLK_n);
        if (Ticks == 120)
            App.Terminate();
    };
    Push(SDL_KEYDOWN, 1, SDLK_RCTRL);
    App.Run();
    EXPECT_GE(Released, 1 + 1) << "a held Ctrl fired once";
    EXPECT_LE(Released, 1 + 3);
    EXPECT_EQ(CtrlsWhileBoxUp, 0) << "a repeat reached the game while a box was up";
    // Released, Ctrl fired no more; pressed again, it fired and repeated
    // until the box came, and the box's N ended its repeats.
    EXPECT_GE(Ctrls, Released + 2);
    EXPECT_LE(Ctrls, Released + 1 + (110 - 56) * 1000 / 64 / 40);
    EXPECT_EQ(Others, 0);
}

// The repeats of a held Ctrl, on a scripted clock.
TEST(CtrlRepeat, ComesAfterTheDelayThenAtTheIntervalUntilReleased)
{
    auto Key = [](Uint32 Type, SDL_Keycode Sym, Uint8 Repeat = 0) {
        SDL_KeyboardEvent E{};
        E.type = Type;
        E.repeat = Repeat;
        E.keysym.sym = Sym;
        return E;
    };
    const TRepeatPace Pace{true, 500, 30};
    TCtrlRepeat Repeat;
    Repeat.Key(Key(SDL_KEYDOWN, SDLK_LCTRL), Pace, 1000);
    EXPECT_EQ(Repeat.MsToNext(1000), 500);
    EXPECT_EQ(Repeat.Due(1499), SDLK_UNKNOWN);
    EXPECT_EQ(Repeat.Due(1500), SDLK_LCTRL);
    EXPECT_EQ(Repeat.Due(1500), SDLK_UNKNOWN);
    EXPECT_EQ(Repeat.MsToNext(1500), 30);
    EXPECT_EQ(Repeat.Due(1530), SDLK_LCTRL);
    // Late by many intervals: one repeat, and the next an interval later.
    EXPECT_EQ(Repeat.Due(1700), SDLK_LCTRL);
    EXPECT_EQ(Repeat.Due(1700), SDLK_UNKNOWN);
    EXPECT_EQ(Repeat.MsToNext(1700), 30);
    // The other Ctrl's release is not this one's.
    Repeat.Key(Key(SDL_KEYUP, SDLK_RCTRL), Pace, 1710);
    EXPECT_EQ(Repeat.Due(1730), SDLK_LCTRL);

    // What ends the repeats, or never starts them.
    struct TCase {
        const char* What;
        SDL_KeyboardEvent Then;
        TRepeatPace Pace;
    };
    const TCase Cases[] = {
        {"Ctrl released", Key(SDL_KEYUP, SDLK_LCTRL), Pace},
        {"another key pressed", Key(SDL_KEYDOWN, SDLK_UP), Pace},
        {"the desktop repeats Ctrl itself", Key(SDL_KEYDOWN, SDLK_LCTRL, 1), Pace},
        {"pressed again where the desktop repeats no key", Key(SDL_KEYDOWN, SDLK_LCTRL), TRepeatPace{false, 500, 30}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TCtrlRepeat Held;
        Held.Key(Key(SDL_KEYDOWN, SDLK_LCTRL), Pace, 0);
        Held.Key(Case.Then, Case.Pace, 100);
        EXPECT_EQ(Held.Due(10000), SDLK_UNKNOWN);
        EXPECT_EQ(Held.MsToNext(10000), -1);
    }
}

// An event's 32-bit stamp on the backend's 64-bit clock: the last moment up
// to now with those low bits, across the stamp's wrap at 2^32 ms too.
TEST(SdlClock, AnEventsStampIsTheLastMomentUpToNowWithItsLowBits)
{
    constexpr std::int64_t Wrap = std::int64_t{1} << 32;
    struct TCase {
        std::int64_t NowMs;
        std::uint32_t Stamp;
        std::int64_t EventMs;
    };
    const TCase Cases[] = {
        {1000, 1000, 1000},
        {1000, 900, 900},
        {Wrap + 50, 20, Wrap + 20},
        {Wrap + 50, 0xFFFFFFE2u, Wrap - 30},  // stamped before the wrap
        {3 * Wrap + 7, 7, 3 * Wrap + 7},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("at " + std::to_string(Case.NowMs) + ", stamped " + std::to_string(Case.Stamp));
        EXPECT_EQ(EventMsAt(Case.NowMs, Case.Stamp), Case.EventMs);
    }
}

// A signal ends the game at once; should the game be stuck, it still ends
// within a second, with status 0, or 1 when it was failing already. A signal
// that comes while the game starts, before anything waits for it, is kept
// until something does. Each case runs in a process of its own.
TEST(ASignal, EndsAStuckGameWithTheStatusItWouldHaveHad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto Stuck = [](bool Failing, bool BeforeTheWatch) {
        Termination::Block();
        if (BeforeTheWatch)
            kill(getpid(), SIGTERM);
        Termination::Watch();
        if (Failing)
            Termination::Failing();
        if (!BeforeTheWatch)
            kill(getpid(), SIGTERM);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        std::exit(2);
    };
    EXPECT_EXIT(Stuck(false, false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Stuck(true, false), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(Stuck(false, true), ::testing::ExitedWithCode(0), "");
}

namespace {

// The SDL key of each virtual key in the table of the box's keys.
SDL_Keycode SdlKeyOf(WORD Key)
{
    switch (Key) {
    case VK_RETURN: return SDLK_RETURN;
    case VK_SPACE: return SDLK_SPACE;
    case VK_TAB: return SDLK_TAB;
    case VK_LEFT: return SDLK_LEFT;
    case VK_UP: return SDLK_UP;
    case VK_RIGHT: return SDLK_RIGHT;
    case VK_DOWN: return SDLK_DOWN;
    case VK_ESCAPE: return SDLK_ESCAPE;
    case VK_CONTROL: return SDLK_LCTRL;
    default: return Key >= 'A' && Key <= 'Z' ? SDLK_a + (Key - 'A') : SDLK_UNKNOWN;
    }
}

}  // namespace

// The table of the box's keys (BoxKeyCases.h), each case's keys pressed and
// released in a real SDL box, one box after another in the SDL loop.
TEST_F(SdlLoop, TheBoxAnswersItsKeysAsTheKitsTableSays)
{
    const std::vector<TBoxKeyCase>& Cases = BoxKeyCases();
    // SDL names a key that types a letter by the letter, on the player's layout.
    const auto KeyOf = [](const TBoxKeyPress& Press) {
        return Press.Letter != 0 ? static_cast<SDL_Keycode>(Press.Letter) : SdlKeyOf(Press.Key);
    };
    for (const TBoxKeyCase& Case : Cases)
        for (const TBoxKeyPress& Press : Case.Keys) {
            if (Press.Letter != 0)
                continue;
            ASSERT_NE(SdlKeyOf(Press.Key), SDLK_UNKNOWN) << Case.Name;
            ASSERT_EQ(VirtualKey(SdlKeyOf(Press.Key), KMOD_NONE), Press.Key) << Case.Name;
        }
    // The keypad's Enter presses the focused button as Return does.
    EXPECT_EQ(VirtualKey(SDLK_KP_ENTER, KMOD_NUM), VK_RETURN);

    std::vector<int> Answers;
    std::size_t Current = 0;
    int BoxTicks = 0;
    OnTick = [&] {
        if (BoxUp) {
            // Each box is a window of its own, made after the main one (1).
            const Uint32 At = static_cast<Uint32>(2 + Current);
            if (++BoxTicks == 2) {
                for (const TBoxKeyPress& Press : Cases[Current].Keys) {
                    const SDL_Keycode Key = KeyOf(Press);
                    for (Uint32 Type : {SDL_KEYDOWN, SDL_KEYUP}) {
                        SDL_Event E{};
                        E.type = Type;
                        E.key.windowID = At;
                        E.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                        E.key.keysym.sym = Key;
                        E.key.keysym.scancode = SDL_GetScancodeFromKey(Key);
                        E.key.keysym.mod = Press.Shift ? KMOD_LSHIFT : KMOD_NONE;
                        SDL_PushEvent(&E);
                    }
                }
            }
            if (BoxTicks == 100)  // no answer: closed
                Push(SDL_WINDOWEVENT, At, 0, SDL_WINDOWEVENT_CLOSE);
            return;
        }
        if (Current == Cases.size()) {
            App.Terminate();
            return;
        }
        BoxUp = true;
        BoxTicks = 0;
        // The player's language, as gettext reads it when the box opens (in
        // the one locale every Debian system has).
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", Cases[Current].Language != nullptr ? Cases[Current].Language : "en", 1);
        Answers.push_back(App.MessageBox("Play again?", "Play again?", Cases[Current].Flags));
        BoxUp = false;
        ++Current;
    };
    App.Run();
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    ASSERT_EQ(Answers.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I)
        EXPECT_EQ(Answers[I], Cases[I].Answer) << Cases[I].Name;
    EXPECT_EQ(KeysReceived, 0) << "a key of a box reached the game";
}
