// Ending: the exit question, signals, and a game the aliens win. Written
// once for the SDL build and the Windows one under wine: each program brings
// its fixture GameWindow.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameWindow.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

std::string Listed(const std::vector<TWindow>& Windows)
{
    std::ostringstream Text;
    for (const TWindow& W : Windows)
        Text << " \"" << W.Title << "\"";
    return Text.str();
}

}  // namespace

// Escape on the window, or the window system's close request (the title bar's
// button, Alt+F4, the desktop's Close): both ask the same question.
class TheExitQuestion : public GameWindow, public ::testing::WithParamInterface<bool> {
protected:
    void Ask()
    {
        if (GetParam())
            Desktop.RequestClose(Main);
        else
            Press(Main, "Escape");
    }
};

TEST_P(TheExitQuestion, NoResumesTheGameAndYesEndsIt)
{
    Ask();
    auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    // Centred on the game's window, once it has been moved there.
    EXPECT_TRUE(WaitUntil(
        [&] {
            Box = Desktop.Find("Exit?");
            return Box && std::abs(Box->Left + Box->Width / 2 - (Main.Left + Main.Width / 2)) <= 4 &&
                   std::abs(Box->Top + Box->Height / 2 - (Main.Top + Main.Height / 2)) <= 16;
        },
        Patience))
        << "the box is not centred on the game";
    ASSERT_TRUE(Box);
    // The game stands still while the box is up: once two shots a moment
    // apart agree, the screen shows where it stood, also where a busy machine
    // was still drawing its last frame as the box came up. A game that goes on
    // behind the box never agrees.
    TShot Asked = Shoot();
    ASSERT_TRUE(WaitUntil(
        [&] {
            Sleep(0.2);
            const TBounds Was = Alien(Asked);
            Asked = Shoot();
            const TBounds Is = Alien(Asked);
            return Was.Found && Is.Found && Was.Left == Is.Left && Was.Top == Is.Top;
        },
        Patience))
        << "the game goes on behind the box";
    if (!GetParam())
        Keep(Asked, "exit-box");

    // The game stands still while the box is up, and its window is disabled:
    // keys and close requests sent to it meanwhile come to nothing.
    const int Ship = Player(Asked).Left;
    TWindow ShipArea = Main;
    ShipArea.Top += 470;
    ShipArea.Height = 100;
    ShipArea.Width = 200;
    Press(ShipArea, "Right Right Right");
    Desktop.RequestClose(Main);
    Sleep(0.5);  // what does not happen: a busy machine can only make it later
    const TBounds Stood = Alien(Shoot());
    EXPECT_EQ(Stood.Left, Alien(Asked).Left);
    EXPECT_EQ(Stood.Top, Alien(Asked).Top);
    EXPECT_EQ(Player(Last).Left, Ship) << "keys pressed on the disabled window moved the ship";

    // No answers, and the alien goes on from where it stood.
    const auto Answered = TClock::now();
    Press(*Box, NoKey());
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
    TBounds Now;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Now = Alien(Shoot());
            return Now.Found && Now.Left != Stood.Left;
        },
        Patience))
        << "the game did not resume";
    const double Since = std::chrono::duration<double>(Last.Time - Answered).count();
    EXPECT_LE(std::abs(Now.Left - Stood.Left), 256 * Since + 8) << "the alien jumped";
    EXPECT_FALSE(Game->WaitForExit(0.3));
    EXPECT_EQ(Player(Shoot()).Left, Ship) << "keys pressed on the disabled window moved the ship";
    EXPECT_FALSE(Desktop.Find("Exit?")) << "a close request made while the box was up asked again";

    // Asked again, Return answers Yes: the game ends at once.
    Ask();
    Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box) << Game->StandardError();
    Press(*Box, "Return");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running " << Patience << " s after Yes";
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
    EXPECT_TRUE(WaitUntil([&] { return LeftOnScreen().empty(); }, Patience)) << Listed(LeftOnScreen());
}

// The question is the game's own box: the desktop keeps it over the game.
TEST_P(TheExitQuestion, IsABoxOfTheGamesWindow)
{
    Ask();
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    std::ostringstream Main_;
    Main_ << std::hex << "0x" << Main.Id;
    EXPECT_NE(Desktop.Property(*Box, "WM_TRANSIENT_FOR").find(Main_.str()), std::string::npos) << "not parented";
}

TEST_P(TheExitQuestion, SaysWhatItAsks)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::BoxTextRead);
    Ask();
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    EXPECT_TRUE(BoxShows(*Box, "Are you SURE you want to exit?"));
}

INSTANTIATE_TEST_SUITE_P(AskedBy, TheExitQuestion, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "CloseRequest" : "Escape"; });

struct TSignalCase {
    int Signal;
    bool WhileAsking;  // the exit question is up
};

class ASignal : public GameWindow, public ::testing::WithParamInterface<TSignalCase> {
protected:
    // Skipped, where it is, before a game is started for nothing.
    void SetUp() override
    {
        SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::PosixSignals);
        GameWindow::SetUp();
    }
};

TEST_P(ASignal, EndsTheGameAtOnceLeavingNoWindow)
{
    if (GetParam().WhileAsking) {
        Desktop.Key(Main, "Escape");
        ASSERT_TRUE(Desktop.WaitForWindow("Exit?", Patience));
    }
    const auto Sent = TClock::now();
    Game->Signal(GetParam().Signal);
    const auto Ended = Game->WaitForExit(Patience);
    const double Took = SecondsSince(Sent);
    ASSERT_TRUE(Ended) << "still running " << Patience << " s after the signal";
    std::printf("ended %.0f ms after the signal\n", Took * 1000);
    EXPECT_LT(Took, SignalFallback) << "ended by the fallback: the game was stuck on its way out";
    EXPECT_EQ(*Ended, 0);
    EXPECT_TRUE(WaitUntil([&] { return LeftOnScreen().empty(); }, Patience)) << "left on screen:" << Listed(LeftOnScreen());
}

INSTANTIATE_TEST_SUITE_P(Cases, ASignal,
                         ::testing::Values(TSignalCase{SIGTERM, false}, TSignalCase{SIGTERM, true},
                                           TSignalCase{SIGINT, false}, TSignalCase{SIGINT, true}),
                         [](const auto& Info) {
                             return std::string(Info.param.Signal == SIGTERM ? "Term" : "Int") +
                                    (Info.param.WhileAsking ? "WhileAsking" : "WhilePlaying");
                         });

// Untouched, the alien comes down a row at every turn and reaches the ship in
// about two minutes (127 s). Then three boxes in order.
class AnUntouchedGamesBoxes : public GameWindow {
protected:
    // The game's end, and the box that says so.
    std::optional<TWindow> Destroyed()
    {
        const auto Box = Desktop.WaitForWindow("Destroyed!", 240.0);
        if (Box)
            std::printf("the untouched game lasted %.1f s\n", SecondsSince(Started));
        return Box;
    }
};

// The answer to the last box is the parameter.
class AnUntouchedGame : public AnUntouchedGamesBoxes, public ::testing::WithParamInterface<bool> {};

TEST_P(AnUntouchedGame, EndsByItselfAndAsksToPlayAgain)
{
    const bool PlayAgain = GetParam();
    const auto Destroyed = this->Destroyed();
    ASSERT_TRUE(Destroyed) << "the game did not end";
    EXPECT_GT(SecondsSince(Started), 120.0);
    EXPECT_FALSE(Desktop.Find("Final score"));
    // The alien is back at the top left, waiting for the answers, drawn again
    // under the box.
    TBounds Waiting;
    EXPECT_TRUE(WaitUntil(
        [&] {
            Waiting = Alien(Shoot());
            return Waiting.Found && Waiting.Left <= 2 && Waiting.Top <= 2;
        },
        Promptly().Drawn))
        << "the alien is not back at the top left: " << Waiting.Left << ", " << Waiting.Top;
    Press(*Destroyed, "Return");

    const auto Score = Desktop.WaitForWindow("Final score", Patience);
    ASSERT_TRUE(Score);
    EXPECT_FALSE(Desktop.Find("Destroyed!"));
    Press(*Score, "Return");

    const auto Again = Desktop.WaitForWindow("Play again?", Patience);
    ASSERT_TRUE(Again);
    EXPECT_FALSE(Desktop.Find("Final score"));

    if (PlayAgain) {
        Press(*Again, "Return");
        ASSERT_TRUE(Desktop.WaitUntilGone("Play again?", Patience));
        EXPECT_TRUE(Desktop.Find("Score: 0"));
        // A new game: the alien sets off again from the top left.
        TBounds Off;
        EXPECT_TRUE(WaitUntil(
            [&] {
                Off = Alien(Shoot());
                return Off.Found && Off.Left > Waiting.Left;
            },
            Patience))
            << "the alien did not set off";
        EXPECT_LE(Off.Top, 2);
        EXPECT_LT(Off.Left, 256);
        EXPECT_FALSE(Game->WaitForExit(0.5));
    } else {
        Press(*Again, NoKey());
        const auto Ended = Game->WaitForExit(Patience);
        ASSERT_TRUE(Ended) << "still running " << Patience << " s after No";
        EXPECT_EQ(*Ended, 0);
        EXPECT_TRUE(WaitUntil([&] { return LeftOnScreen().empty(); }, Patience)) << Listed(LeftOnScreen());
    }
}

INSTANTIATE_TEST_SUITE_P(Answer, AnUntouchedGame, ::testing::Values(true, false),
                         [](const auto& Info) { return Info.param ? "PlayAgain" : "Stop"; });

// What the three boxes say.
TEST_F(AnUntouchedGamesBoxes, SayWhatHappened)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::BoxTextRead);
    const auto Destroyed = this->Destroyed();
    ASSERT_TRUE(Destroyed) << "the game did not end";
    EXPECT_TRUE(BoxShows(*Destroyed, "The aliens have destroyed you!"));
    Press(*Destroyed, "Return");
    const auto Score = Desktop.WaitForWindow("Final score", Patience);
    ASSERT_TRUE(Score);
    EXPECT_TRUE(BoxShows(*Score, "You shot down a total of 0 ships!"));
    Press(*Score, "Return");
    const auto Again = Desktop.WaitForWindow("Play again?", Patience);
    ASSERT_TRUE(Again);
    EXPECT_TRUE(BoxShows(*Again, "Play again?"));
}
