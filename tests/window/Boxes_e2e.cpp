// The game's own message boxes: the keys and the mouse that answer them, and
// the game's loop while one is up.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "BoxText.h"
#include "GameOnScreen.h"
// After gtest: Xlib defines None and Bool, names gtest uses.
#include <X11/Xlib.h>
#include "platform/kit/BoxState.h"
#include "platform/kit/MessageBoxLayout.h"
#include "platform/System.h"
#include "platform/sdl/SdlMessageBox.h"

namespace {

const char* const ExitQuestion = "Are you SURE you want to exit?";

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

// The box laid out as the game lays it out, in the font it draws with.
TBoxLayout LayoutOf(const std::string& Text, int Flags)
{
    const TBoxFont Font(1);
    TBoxText Measured{{}, Font.LineHeight()};
    for (const std::string& Line : LinesOf(Text))
        Measured.LineWidths.push_back(Font.Width(Line));
    return LayOutBox(Measured, (Flags & MB_ICONERROR) != 0, static_cast<int>(ButtonsOf(Flags).size()), 1);
}

// What the game's main thread has done so far: its CPU time in clock ticks,
// and how often it has gone to sleep.
struct TThreadUse {
    long CpuTicks = 0;
    long Sleeps = 0;
};

TThreadUse UseOf(long Pid)
{
    TThreadUse Use;
    const std::string Task = "/proc/" + std::to_string(Pid) + "/task/" + std::to_string(Pid);
    std::ifstream Stat(Task + "/stat");
    std::string Line;
    std::getline(Stat, Line);
    // After the name: state, then fields 4 to 13; utime and stime are 14 and 15.
    std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
    std::string Skip;
    for (int Field = 3; Field <= 13; ++Field)
        Fields >> Skip;
    long User = 0, System = 0;
    Fields >> User >> System;
    Use.CpuTicks = User + System;
    std::ifstream Counts(Task + "/status");
    while (std::getline(Counts, Line))
        if (Line.compare(0, 24, "voluntary_ctxt_switches:") == 0)
            Use.Sleeps = std::strtol(Line.c_str() + 24, nullptr, 10);
    return Use;
}

// The top-level windows the X server maps and unmaps from Start on, until
// Done says so, or for Patience (no window manager: the game's windows are
// the root's children).
struct TMapsSeen {
    std::set<unsigned long> Mapped, Unmapped;
};

TMapsSeen WatchMaps(const std::string& DisplayName, const std::function<void()>& Start,
                    const std::function<bool(const TMapsSeen&)>& Done)
{
    TMapsSeen Seen;
    Display* D = XOpenDisplay(DisplayName.c_str());
    if (D == nullptr)
        throw std::runtime_error("cannot open " + DisplayName);
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);
    Start();
    const auto From = TClock::now();
    while (!Done(Seen) && SecondsSince(From) < Patience) {
        while (XPending(D) > 0) {
            XEvent E;
            XNextEvent(D, &E);
            if (E.type == MapNotify)
                Seen.Mapped.insert(E.xmap.window);
            else if (E.type == UnmapNotify)
                Seen.Unmapped.insert(E.xunmap.window);
        }
        Sleep(0.005);
    }
    XCloseDisplay(D);
    return Seen;
}

struct TAnswerCase {
    const char* Name;
    const char* Keys;  // to the window with the focus; none: a click on No
    bool Ends;
};

void PrintTo(const TAnswerCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TheExitBox : public GameOnScreen, public ::testing::WithParamInterface<TAnswerCase> {};

}  // namespace

TEST_P(TheExitBox, TakesTheFocusAndAnswersAsTheOriginalsDid)
{
    const TAnswerCase& Case = GetParam();
    const auto Pressed = TClock::now();
    Desktop.Key(Main, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box) << Game->StandardError();
    const double Mapped = SecondsSince(Pressed);
    ASSERT_TRUE(ShowsLine(Desktop, *Box, ExitQuestion));
    std::printf("the box was up %.0f ms and drawn %.0f ms after Escape\n", Mapped * 1000, SecondsSince(Pressed) * 1000);
    EXPECT_EQ(Desktop.Focus(), Box->Id) << "the box has not the keyboard focus";
    EXPECT_EQ(Desktop.Property(*Box, "_MOTIF_WM_HINTS"), CloseButtonOnly);
    // Sized to its text, centred over the game's window.
    const TBoxLayout Layout = LayoutOf(ExitQuestion, MB_YESNO);
    EXPECT_EQ(Box->Width, Layout.Width);
    EXPECT_EQ(Box->Height, Layout.Height);
    EXPECT_NEAR(Box->Left + Box->Width / 2.0, Main.Left + Main.Width / 2.0, 1.0);
    EXPECT_NEAR(Box->Top + Box->Height / 2.0, Main.Top + Main.Height / 2.0, 1.0);

    const TBounds Stood = Alien(Shoot());
    if (Case.Keys != nullptr) {
        Desktop.Key(Case.Keys);
    } else {
        const TBoxRect& No = Layout.Buttons[1];
        Desktop.Click(Box->Left + No.Left + No.Width / 2, Box->Top + No.Top + No.Height / 2);
    }

    if (Case.Ends) {
        const auto Ended = Game->WaitForExit(Patience);
        ASSERT_TRUE(Ended) << "still running after Yes";
        EXPECT_EQ(*Ended, 0);
        EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, Patience));
        return;
    }
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience)) << "the box is still up";
    EXPECT_TRUE(WaitUntil([&] { return Alien(Shoot()).Left != Stood.Left; }, Patience)) << "the game did not resume";
    EXPECT_FALSE(Game->WaitForExit(0.2));
    // The focus is back on the game: the keyboard steers the ship again.
    EXPECT_TRUE(WaitUntil([&] { return Desktop.Focus() == Main.Id; }, Patience));
    const int Ship = Player(Shoot()).Left;
    Desktop.Key("Right");
    EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Ship + 10; }, Patience)) << "the keys do not reach the game";
}

INSTANTIATE_TEST_SUITE_P(Answers, TheExitBox,
                         ::testing::Values(TAnswerCase{"Escape", "Escape", false}, TAnswerCase{"N", "n", false},
                                           TAnswerCase{"TabReturn", "Tab Return", false},
                                           TAnswerCase{"ShiftTabSpace", "shift+Tab space", false},
                                           TAnswerCase{"ClickOnNo", nullptr, false},
                                           TAnswerCase{"Return", "Return", true}, TAnswerCase{"Y", "y", true},
                                           TAnswerCase{"RightLeftSpace", "Right Left space", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Keys go where the keyboard is when the game reads them: pressed at once,
// before the box is up, Escape asks and Return answers.
TEST_F(GameOnScreen, AKeyTypedAheadOfTheBoxAnswersIt)
{
    Desktop.Key(Main, "Escape Return");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "the box did not take the Return";
    EXPECT_EQ(*Ended, 0);
}

// Held down, Escape asks once and its repeats are no answer, also the repeat
// that reaches the box as a fresh press once SDL has forgotten the key on its
// way to the box. Released and pressed again, it answers No; also when it was
// released before it repeated at all (after 660 ms), which SDL, having
// forgotten the key, does not report.
struct THold {
    const char* Name;
    double Seconds;
    bool FromTheBox;  // held Seconds once the box is up (its repeats reach the box), else from the press
};

void PrintTo(const THold& Hold, std::ostream* Out)
{
    *Out << Hold.Name;
}

class EscapeHeldDown : public GameOnScreen, public ::testing::WithParamInterface<THold> {};

TEST_P(EscapeHeldDown, AsksOnceAndTheBoxStaysUpUntilAFreshPress)
{
    const THold& Hold = GetParam();
    Desktop.MovePointerInto(Main);
    // Held for its time, and watched until the box is up, however late a
    // busy machine shows it.
    TClock::time_point Pressed, Up;
    bool Released = false;
    const TMapsSeen Seen = WatchMaps(
        Desktop.Name(),
        [&] {
            Pressed = TClock::now();
            Desktop.KeyDown("Escape");
        },
        [&](const TMapsSeen& Maps) {
            if (Up == TClock::time_point() && !Maps.Mapped.empty())
                Up = TClock::now();
            const bool Counting = !Hold.FromTheBox || Up != TClock::time_point();
            if (!Released && Counting && SecondsSince(Hold.FromTheBox ? Up : Pressed) >= Hold.Seconds) {
                Desktop.KeyUp("Escape");
                Released = true;
            }
            return Released && !Maps.Mapped.empty();
        });
    if (!Released)
        Desktop.KeyUp("Escape");
    std::printf("Escape held %.1f s (%s): %zu boxes mapped, %zu unmapped\n", SecondsSince(Pressed), Hold.Name,
                Seen.Mapped.size(), Seen.Unmapped.size());
    RecordProperty("BoxesMapped", std::to_string(Seen.Mapped.size()));
    EXPECT_EQ(Seen.Mapped.size(), 1u) << "the repeats answered the box, and asked again";
    EXPECT_TRUE(Seen.Unmapped.empty()) << "the box went while Escape was held";
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box) << "no box up after Escape was released";
    ASSERT_TRUE(ShowsLine(Desktop, *Box, ExitQuestion));
    Desktop.Key("Escape");
    EXPECT_TRUE(Desktop.WaitUntilGone("Exit?", Patience)) << "a fresh Escape does not answer the box";
    EXPECT_FALSE(Game->WaitForExit(0.2));
}

INSTANTIATE_TEST_SUITE_P(For, EscapeHeldDown,
                         ::testing::Values(THold{"AMoment", 0.4, false}, THold{"ASecondAndAHalf", 1.5, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(GameOnScreen, WhileABoxIsUpTheTimerRunsOnAndNothingSpins)
{
    const long Pid = std::strtol(Desktop.Property(Main, "_NET_WM_PID").c_str(), nullptr, 10);
    ASSERT_GT(Pid, 0);
    Desktop.Key(Main, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    ASSERT_TRUE(ShowsLine(Desktop, *Box, ExitQuestion));
    const TBounds Stood = Alien(Shoot());

    // The timer wakes the loop 64 times a second, to call the tick, which
    // finds the game paused; between ticks the loop sleeps. A loop blocked
    // in the box would not wake at all, a busy one thousands of times.
    const TThreadUse Before = UseOf(Pid);
    const auto From = TClock::now();
    Sleep(2.0);
    const TThreadUse After = UseOf(Pid);
    const double Seconds = SecondsSince(From);
    const double Wakes = (After.Sleeps - Before.Sleeps) / Seconds;
    const double Cpu = 100.0 * (After.CpuTicks - Before.CpuTicks) / sysconf(_SC_CLK_TCK) / Seconds;
    std::printf("with a box up: %.0f wake-ups a second, %.1f %% of a core\n", Wakes, Cpu);
    RecordProperty("WakeUpsPerSecond", std::to_string(Wakes));
    EXPECT_GE(Wakes, 16.0) << "the loop does not run while the box is up";
    EXPECT_LE(Wakes, 500.0) << "the loop spins while the box is up";

    // Paused: nothing moved meanwhile.
    const TBounds Now = Alien(Shoot());
    EXPECT_EQ(Now.Left, Stood.Left);
    EXPECT_EQ(Now.Top, Stood.Top);
    Desktop.Key(*Box, "Escape");
    EXPECT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
}
