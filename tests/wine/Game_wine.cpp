// The Windows game under wine: its window, keys, pace, exit question and a
// whole untouched game, as on Linux.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AlienPace.h"
#include "Assets.h"
#include "WineGame.h"
#include "platform/Icon.h"
#include "tests/Expected.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

}  // namespace

TEST_F(WineGame, TheWindowOpensCentredAtItsSize)
{
    EXPECT_EQ(Main.Width, GameClientWidth);
    EXPECT_EQ(Main.Height, GameClientHeight);
    // The outer window centred on the screen; wine's classic frame and title
    // bar are the form's.
    EXPECT_EQ(Main.Left, Desktop.ScreenWidth() / 2 - GameOuterWidth / 2 + GameFrame);
    EXPECT_EQ(Main.Top, Desktop.ScreenHeight() / 2 - GameOuterHeight / 2 + GameFrame + GameCaption);

    // The window's icon is the program's MAINICON: among the sizes wine hands
    // the desktop, the 32 x 32 one shows the icon's pixels where it is opaque.
    TIcon Icon;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);
    const std::vector<unsigned long> Shown = Desktop.IconNumbers(Main);
    bool Found = false;
    for (std::size_t At = 0; At + 2 <= Shown.size() && !Found; At += 2 + Shown[At] * Shown[At + 1]) {
        if (Shown[At] != 32 || Shown[At + 1] != 32 || At + 2 + Icon.Pixels.size() > Shown.size())
            continue;
        Found = true;
        for (std::size_t I = 0; I < Icon.Pixels.size() && Found; ++I) {
            const std::uint32_t Want = Icon.Pixels[I], Got = static_cast<std::uint32_t>(Shown[At + 2 + I]);
            Found = (Want >> 24) == 0 ? (Got >> 24) == 0 : Got == Want;
        }
    }
    EXPECT_TRUE(Found) << "the window does not carry the game's icon (" << Shown.size() << " numbers)";

    const TShot Shot = Shoot();
    Keep(Shot, "game");
    ExpectTheOpeningScene(Shot);
}

TEST_F(WineGame, KeysSteerTheShipAndFire)
{
    const int Home = Player(Shoot()).Left;
    Press(Main, "Left");
    Sleep(0.3);
    EXPECT_EQ(Player(Shoot()).Left, Home) << "Left at the edge moved the ship";

    // Each press of Right moves the ship by 10 px.
    for (int Presses = 1; Presses <= 3; ++Presses) {
        Press(Main, "Right");
        EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 10 * Presses; }, 2.0))
            << "after " << Presses << " presses the ship is at " << Player(Last).Left;
    }
    Keep(Last, "steered");

    // Up and Ctrl fire a shot above the ship's middle, and it climbs.
    for (const char* Key : {"Up", "Control_L"}) {
        SCOPED_TRACE(Key);
        Sleep(1.0);  // the last shot is far up by now, so a new one may go
        ExpectKeyFiresAClimbingShot(Key, 2.0);
    }
}

TEST_F(WineGame, TheAlienCrossesAtTheOriginalPace)
{
    // 256 px a second, as on Linux.
    constexpr double Tolerance = 0.05;
    const TPace Pace = MeasureAlienPace([&] { return Shoot(); }, [&](const TShot& Shot) { return Alien(Shot); },
                                        Tolerance, 8);
    ASSERT_TRUE(Pace.AlienSeen);
    std::printf("pace under wine: %.1f px/s\n", Pace.PixelsPerSecond);
    ASSERT_LE(Pace.PixelsPerSecond, OriginalPace * (1 + Tolerance)) << "px per second: faster than the original";
    EXPECT_GE(Pace.PixelsPerSecond, OriginalPace * (1 - Tolerance))
        << "never at the original pace; last measured " << Pace.PixelsPerSecond << " px per second";
}

// Escape on the window, or the window system's close request: both ask.
class TheExitQuestion : public WineGame, public ::testing::WithParamInterface<bool> {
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
    auto Box = Desktop.WaitForWindow("Exit?", 5.0);
    ASSERT_TRUE(Box);
    // Centred on the game's window, once wine has moved it there.
    EXPECT_TRUE(WaitUntil(
        [&] {
            Box = Desktop.Find("Exit?");
            return Box && std::abs(Box->Left + Box->Width / 2 - (Main.Left + Main.Width / 2)) <= 4 &&
                   std::abs(Box->Top + Box->Height / 2 - (Main.Top + Main.Height / 2)) <= 16;
        },
        2.0))
        << "the box is not centred on the game";
    ASSERT_TRUE(Box);
    const TShot Asked = Shoot();
    if (!GetParam())
        Keep(Asked, "exit-box");

    // The game stands still while the box is up, and its window is disabled:
    // keys pressed on it move nothing, another close request asks nothing.
    const int Ship = Player(Asked).Left;
    TWindow ShipArea = Main;
    ShipArea.Top += 470;
    ShipArea.Height = 100;
    ShipArea.Width = 200;
    Press(ShipArea, "Right Right");
    Desktop.RequestClose(Main);
    Sleep(0.5);
    const TBounds Stood = Alien(Shoot());
    EXPECT_EQ(Stood.Left, Alien(Asked).Left);
    EXPECT_EQ(Stood.Top, Alien(Asked).Top);
    EXPECT_EQ(Player(Last).Left, Ship) << "keys pressed on the disabled window moved the ship";

    // N answers No, and the alien goes on from where it stood.
    const auto Answered = TClock::now();
    Press(*Box, "n");
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", 5.0));
    TBounds Now;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Now = Alien(Shoot());
            return Now.Found && Now.Left != Stood.Left;
        },
        2.0))
        << "the game did not resume";
    const double Since = std::chrono::duration<double>(Last.Time - Answered).count();
    EXPECT_LE(std::abs(Now.Left - Stood.Left), 256 * Since + 8) << "the alien jumped";
    EXPECT_FALSE(Game->WaitForExit(0.3));
    EXPECT_FALSE(Desktop.Find("Exit?")) << "a close request made while the box was up asked again";

    // Asked again, Return answers Yes: the game ends with status 0.
    Ask();
    Box = Desktop.WaitForWindow("Exit?", 5.0);
    ASSERT_TRUE(Box);
    Press(*Box, "Return");
    const auto Ended = Game->WaitForExit(5.0);
    ASSERT_TRUE(Ended) << "still running 5 s after Yes";
    EXPECT_EQ(*Ended, 0);
    EXPECT_TRUE(Desktop.WaitUntilGone("Score: 0", 2.0));
}

INSTANTIATE_TEST_SUITE_P(AskedBy, TheExitQuestion, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "CloseRequest" : "Escape"; });

TEST(TheStartUnderWine, WithoutADisplayItSaysWhyAndFails)
{
    TGameProcess Game(std::map<std::string, std::string>{{"DISPLAY", ""}});
    const auto Ended = Game.WaitForExit(30.0);
    ASSERT_TRUE(Ended) << "still running 30 s after a start without a display";
    EXPECT_EQ(*Ended, 1);
    const std::string Error = Game.StandardError();
    EXPECT_NE(Error.find("zarnok: Cannot open the game's window."), std::string::npos) << Error;
    EndWine();
}

// Untouched, the alien reaches the ship's height after about 127 s; then the
// three boxes in order, and No to the last ends the game with status 0.
TEST_F(WineGame, AnUntouchedGameEndsByItselfAndNoEndsTheProgram)
{
    const auto Destroyed = Desktop.WaitForWindow("Destroyed!", 240.0);
    ASSERT_TRUE(Destroyed) << "the game did not end";
    const double Lasted = SecondsSince(Started);
    std::printf("the untouched game lasted %.1f s under wine\n", Lasted);
    EXPECT_GT(Lasted, 120.0);
    EXPECT_FALSE(Desktop.Find("Final score"));
    // The window is drawn again from the box's own loop, a moment after the
    // box is up.
    TBounds Waiting;
    EXPECT_TRUE(WaitUntil(
        [&] {
            Waiting = Alien(Shoot());
            return Waiting.Found && Waiting.Left <= 2 && Waiting.Top <= 2;
        },
        Patience))
        << "the alien is not back at the top left: " << Waiting.Left << ", " << Waiting.Top;
    Press(*Destroyed, "Return");

    const auto Score = Desktop.WaitForWindow("Final score", 5.0);
    ASSERT_TRUE(Score);
    EXPECT_FALSE(Desktop.Find("Destroyed!"));
    Press(*Score, "Return");

    const auto Again = Desktop.WaitForWindow("Play again?", 5.0);
    ASSERT_TRUE(Again);
    EXPECT_FALSE(Desktop.Find("Final score"));
    Press(*Again, "n");
    const auto Ended = Game->WaitForExit(5.0);
    ASSERT_TRUE(Ended) << "still running 5 s after No";
    EXPECT_EQ(*Ended, 0);
}
