// The Windows game on a desktop of another density (wine's LogPixels, which
// wine hands to a per-monitor-aware program as its monitor's dpi): the
// client area at the dpi's scale, or the largest quarter step the screen
// holds; every screen pixel the game's picture at 96 dpi averaged over its
// area, whole scales in whole blocks; the system's exit box grown with the
// dpi; and the game played to its end there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "ScaledPicture.h"
#include "WineGame.h"

namespace {

// The saucer's rows and more: nothing else is that high until a shot is fired.
constexpr int AlienRows = 40;

// The desktop's dpi for the programs wine starts from now on.
void SetDesktopDpi(unsigned Dpi)
{
    EndWine();
    EXPECT_EQ(RunWine("reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d " + std::to_string(Dpi) +
                      " /f"),
              0);
    // The registry is written when the server ends.
    if (std::system("wineserver -w >/dev/null 2>&1") != 0)
        ADD_FAILURE() << "wineserver -w";
}

// The screen once the game's first frame is in W: the saucer and the ship.
TShot Drawn(const TDesktop& Desktop, const TWindow& W, double Scale)
{
    TShot Shot;
    WaitUntil(
        [&] {
            Shot = Desktop.Screenshot();
            const int Ship = W.Top + static_cast<int>(470 * Scale) + 2;
            return FindColour(Shot, Blue, W.Left, W.Top, W.Left + W.Width - 1, W.Top + static_cast<int>(30 * Scale)).Found &&
                   FindColour(Shot, Blue, W.Left, Ship, W.Left + W.Width - 1, W.Top + W.Height - 1).Found;
        },
        Patience);
    return Shot;
}

// Once the box's text is drawn in it: black on the box's grey.
TShot BoxDrawn(const TDesktop& Desktop, const TWindow& Box)
{
    TShot Shot;
    WaitUntil(
        [&] {
            Shot = Desktop.Screenshot();
            return FindColour(Shot, 0x000000, Box.Left, Box.Top, Box.Left + Box.Width - 1, Box.Top + Box.Height - 1).Found;
        },
        Patience);
    return Shot;
}

// How wide the box's text is: from the first column with ink to the last
// (the question's line is wider than the buttons under it).
int InkWidth(const TShot& Shot, const TWindow& Box)
{
    int Left = Box.Width, Right = -1;
    for (int Y = 0; Y < Box.Height; ++Y)
        for (int X = 0; X < Box.Width; ++X) {
            const std::uint32_t P = Shot.Pixel(Box.Left + X, Box.Top + Y);
            if (((P >> 16) & 0xFF) < 0x50 && ((P >> 8) & 0xFF) < 0x50 && (P & 0xFF) < 0x50) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
            }
        }
    return Right - Left + 1;
}

// The game at 96 dpi: its client area and its exit box, once for all cases.
struct TAtOne {
    TShot Game;
    TBounds Alien;
    TWindow Box;
    int Ink = 0;
};

struct TDpiCase {
    const char* Name;
    unsigned Dpi;
    int ScreenWidth, ScreenHeight;
    double Scale;  // what the game should take
    int ClientWidth, ClientHeight;
};

void PrintTo(const TDpiCase& C, std::ostream* Out)
{
    *Out << C.Dpi << " dpi on " << C.ScreenWidth << " x " << C.ScreenHeight;
}

class AtTheMonitorsDpi : public WineGame, public ::testing::WithParamInterface<TDpiCase> {
protected:
    AtTheMonitorsDpi()
        : WineGame(TDesktopSetup{TManager::Bare, GetParam().ScreenWidth, GetParam().ScreenHeight, "", TServerFonts::Usual})
    {
    }

    static void SetUpTestSuite()
    {
        SetDesktopDpi(96);
        TDesktop Desktop;
        TGameProcess Game(WineEnvironment(Desktop));
        const auto Main = Desktop.WaitForWindow("Score: 0", 30.0);
        ASSERT_TRUE(Main) << Game.StandardError();
        One.Game = ClientOf(Drawn(Desktop, *Main, 1), *Main);
        One.Alien = FindColour(One.Game, Blue, 0, 0, One.Game.Width - 1, AlienRows);
        Desktop.MovePointerInto(*Main);
        Desktop.Key("Escape");
        const auto Box = Desktop.WaitForWindow("Exit?", Patience);
        ASSERT_TRUE(Box);
        One.Box = *Box;
        One.Ink = InkWidth(BoxDrawn(Desktop, *Box), *Box);
        Desktop.Key("Return");
        EXPECT_TRUE(Game.WaitForExit(Patience));
        EndWine();
    }

    static void TearDownTestSuite() { SetDesktopDpi(96); }

    void SetUp() override
    {
        SetDesktopDpi(GetParam().Dpi);
        Start();
    }

    // The screen's client area against the 1x picture, its saucer moved to
    // where this game's is (the two games started apart).
    static TPictureError Match(const TShot& Screen, double Scale)
    {
        const TBounds Saucer = FindColour(Screen, Blue, 0, 0, Screen.Width - 1, static_cast<int>(AlienRows * Scale));
        TPictureError Best;
        Best.Worst = 256;
        if (!Saucer.Found || !One.Alien.Found)
            return Best;
        const int Left = static_cast<int>(std::lround(Saucer.Left / Scale));
        const int Top = static_cast<int>(std::lround(Saucer.Top / Scale));
        for (int DX = -2; DX <= 2; ++DX)
            for (int DY = -1; DY <= 1; ++DY) {
                const TShot Game = Moved(One.Game, One.Alien, Left + DX, Top + DY, Background);
                const TPictureError Tried = AgainstAreaAverage(Screen, Game, Scale);
                if (Tried.Worst < Best.Worst)
                    Best = Tried;
            }
        return Best;
    }

    static TAtOne One;
};

TAtOne AtTheMonitorsDpi::One;

TEST_P(AtTheMonitorsDpi, TheGameIsItsPictureAveragedAndTheBoxGrows)
{
    const TDpiCase& C = GetParam();
    EXPECT_EQ(Main.Width, C.ClientWidth);
    EXPECT_EQ(Main.Height, C.ClientHeight);
    // Centred as the form asks, at any scale: the frame's sides are alike,
    // its title bar (19 px at 96 dpi, more with the dpi) is above.
    EXPECT_NEAR(Main.Left + Main.Width / 2.0, C.ScreenWidth / 2.0, 2);
    EXPECT_NEAR(Main.Top + Main.Height / 2.0, C.ScreenHeight / 2.0 + 11 * C.Dpi / 96.0, 2 + 2 * C.Dpi / 96.0);
    ASSERT_FALSE(One.Game.Pixels.empty()) << "no picture of the game at 96 dpi";

    // A picture the screen shows in the middle of a frame may have the
    // saucer in two places: the next one is whole. At a whole scale every
    // game pixel is a block of its own colour: off by nothing.
    const bool Whole = C.Scale == std::floor(C.Scale);
    const int Allowed = Whole ? 0 : ThirdOfTheContrast;
    TPictureError Picture;
    TShot Screen;
    WaitUntil(
        [&] {
            Screen = ClientOf(Drawn(Desktop, Main, C.Scale), Main);
            Last = Screen;
            Picture = Match(Screen, C.Scale);
            return Picture.Worst <= Allowed;
        },
        Patience);
    std::printf("%s: %u dpi on %d x %d: scale %.2f, client %d x %d, worst pixel %d of 255 off at (%d, %d): 0x%06x for 0x%06x\n",
                C.Name, C.Dpi, C.ScreenWidth, C.ScreenHeight, C.Scale, Main.Width, Main.Height, Picture.Worst, Picture.X,
                Picture.Y, Picture.Seen, Picture.Expected);
    EXPECT_LE(Picture.Worst, Allowed) << (Picture.Worst > 255 ? "no saucer on the screen or in the game at 96 dpi"
                                                              : "at (" + std::to_string(Picture.X) + ", " +
                                                                    std::to_string(Picture.Y) + ")");
    Keep(Screen, std::string("dpi-") + C.Name + "-field");

    // The system's box at the dpi's size, whatever scale the game took.
    Press(Main, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box) << Game->StandardError();
    const TShot WithBox = BoxDrawn(Desktop, *Box);
    Keep(WithBox, std::string("dpi-") + C.Name + "-box");
    const int Ink = InkWidth(WithBox, *Box);
    std::printf("%s: \"Exit?\" %d x %d, its text %d wide (%d x %d and %d at 96 dpi)\n", C.Name, Box->Width,
                Box->Height, Ink, One.Box.Width, One.Box.Height, One.Ink);
    // Its text and its width in proportion; wine keeps some of its height
    // (margins, the buttons' borders) as it is at 96 dpi.
    const double Grown = C.Dpi / 96.0;
    EXPECT_NEAR(Ink, One.Ink * Grown, One.Ink * Grown * 0.1);
    EXPECT_NEAR(Box->Width, One.Box.Width * Grown, One.Box.Width * Grown * 0.1);
    if (C.Dpi > 96) {
        EXPECT_GT(Box->Height, One.Box.Height);
    }
    Press(*Box, "Return");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, AtTheMonitorsDpi,
    ::testing::Values(TDpiCase{"96", 96, 2560, 1600, 1, 856, 574}, TDpiCase{"120", 120, 2560, 1600, 1.25, 1070, 718},
                      TDpiCase{"144", 144, 2560, 1600, 1.5, 1284, 861}, TDpiCase{"192", 192, 2560, 1600, 2, 1712, 1148},
                      // Too small for 2: the largest quarter step that fits, the frame included.
                      TDpiCase{"192OnASmallScreen", 192, 1600, 1000, 1.5, 1284, 861}),
    [](const ::testing::TestParamInfo<TDpiCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
