// Ending: the exit question, signals, and a game the aliens win.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "GameOnScreen.h"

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
class TheExitQuestion : public GameOnScreen, public ::testing::WithParamInterface<bool> {
protected:
    void Ask()
    {
        if (GetParam())
            Desktop.RequestClose(Main);
        else
            Desktop.Key(Main, "Escape");
    }
};

TEST_P(TheExitQuestion, NoResumesTheGameAndYesEndsIt)
{
    Ask();
    auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    EXPECT_TRUE(Desktop.ShowsLine(*Box, "Are you SURE you want to exit?"));
    std::ostringstream Main_;
    Main_ << std::hex << "0x" << Main.Id;
    EXPECT_NE(Desktop.Property(*Box, "WM_TRANSIENT_FOR").find(Main_.str()), std::string::npos) << "not parented";

    // The game stands still while the box is up, and its window is disabled:
    // keys and close requests sent to it meanwhile come to nothing.
    const TShot Asked = Shoot();
    const int Ship = Player(Asked).Left;
    Desktop.Key(Main, "Right Right Right");
    Desktop.RequestClose(Main);
    Sleep(0.4);
    const TBounds Stood = Alien(Shoot());
    EXPECT_EQ(Stood.Left, Alien(Asked).Left);
    EXPECT_EQ(Stood.Top, Alien(Asked).Top);

    // Escape answers No, and the alien goes on from where it stood.
    const auto Answered = TClock::now();
    Desktop.Key(*Box, "Escape");
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
    TBounds Now;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Now = Alien(Shoot());
            return Now.Found && Now.Left != Stood.Left;
        },
        1.0))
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
    Desktop.Key(*Box, "Return");
    const auto Ended = Game->WaitForExit(1.0);
    ASSERT_TRUE(Ended) << "still running 1 s after Yes";
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
    EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, 0.5)) << Listed(Desktop.Windows());
}

INSTANTIATE_TEST_SUITE_P(AskedBy, TheExitQuestion, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "CloseRequest" : "Escape"; });

struct TSignalCase {
    int Signal;
    bool WhileAsking;  // the exit question is up
};

class ASignal : public GameOnScreen, public ::testing::WithParamInterface<TSignalCase> {};

TEST_P(ASignal, EndsTheGameAtOnceLeavingNoWindow)
{
    if (GetParam().WhileAsking) {
        Desktop.Key(Main, "Escape");
        ASSERT_TRUE(Desktop.WaitForWindow("Exit?", Patience));
    }
    const auto Sent = TClock::now();
    Game->Signal(GetParam().Signal);
    // Well before the fallback that ends a game stuck on its way out.
    const auto Ended = Game->WaitForExit(0.5);
    ASSERT_TRUE(Ended) << "still running 0.5 s after the signal";
    std::printf("ended %.0f ms after the signal\n", SecondsSince(Sent) * 1000);
    EXPECT_EQ(*Ended, 0);
    EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, 0.5)) << "left on screen:" << Listed(Desktop.Windows());
}

INSTANTIATE_TEST_SUITE_P(Cases, ASignal,
                         ::testing::Values(TSignalCase{SIGTERM, false}, TSignalCase{SIGTERM, true},
                                           TSignalCase{SIGINT, false}, TSignalCase{SIGINT, true}),
                         [](const auto& Info) {
                             return std::string(Info.param.Signal == SIGTERM ? "Term" : "Int") +
                                    (Info.param.WhileAsking ? "WhileAsking" : "WhilePlaying");
                         });

// Untouched, the alien comes down a row at every turn and reaches the ship in
// about two minutes. Then three boxes; the answer to the last is the parameter.
class AnUntouchedGame : public GameOnScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(AnUntouchedGame, EndsByItselfAndAsksToPlayAgain)
{
    const bool PlayAgain = GetParam();
    const auto Destroyed = Desktop.WaitForWindow("Destroyed!", 240.0);
    ASSERT_TRUE(Destroyed) << "the game did not end";
    EXPECT_TRUE(Desktop.ShowsLine(*Destroyed, "The aliens have destroyed you!"));
    // The alien is back at the top left, waiting for the answers.
    const TBounds Waiting = Alien(Shoot());
    ASSERT_TRUE(Waiting.Found);
    EXPECT_LE(Waiting.Left, 2);
    EXPECT_LE(Waiting.Top, 2);
    Desktop.Key(*Destroyed, "Return");

    const auto Score = Desktop.WaitForWindow("Final score", Patience);
    ASSERT_TRUE(Score);
    EXPECT_TRUE(Desktop.ShowsLine(*Score, "You shot down a total of 0 ships!"));
    Desktop.Key(*Score, "Return");

    const auto Again = Desktop.WaitForWindow("Play again?", Patience);
    ASSERT_TRUE(Again);
    EXPECT_TRUE(Desktop.ShowsLine(*Again, "Play again?"));

    if (PlayAgain) {
        Desktop.Key(*Again, "Return");
        ASSERT_TRUE(Desktop.WaitUntilGone("Play again?", Patience));
        EXPECT_TRUE(Desktop.Find("Score: 0"));
        // A new game: the alien sets off again from the top left.
        Sleep(0.3);
        const TBounds Off = Alien(Shoot());
        ASSERT_TRUE(Off.Found);
        EXPECT_LE(Off.Top, 2);
        EXPECT_GT(Off.Left, Waiting.Left);
        EXPECT_LT(Off.Left, 256);
        EXPECT_FALSE(Game->WaitForExit(0.5));
    } else {
        Desktop.Key(*Again, "Escape");
        const auto Ended = Game->WaitForExit(1.0);
        ASSERT_TRUE(Ended) << "still running 1 s after No";
        EXPECT_EQ(*Ended, 0);
        EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, 0.5)) << Listed(Desktop.Windows());
    }
}

INSTANTIATE_TEST_SUITE_P(Answer, AnUntouchedGame, ::testing::Values(true, false),
                         [](const auto& Info) { return Info.param ? "PlayAgain" : "Stop"; });
