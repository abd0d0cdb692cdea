// The game on X desktops of every common scale (Xft.dpi 96 to 288, or
// GDK_SCALE): the window round(856 s) x round(574 s), its picture the game's
// own averaged over each screen pixel (whole blocks at a whole scale), the
// exit question as much larger, and a screen too small for the scale asked.
// On Wayland (weston) at outputs of scale 1, 2 and 3: the same picture, in
// whole blocks.

#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "GameOnScreen.h"
#include "ScaledPicture.h"
#include "tests/Expected.h"

namespace {

// The screen once the game's first frame is in W: the window is mapped in
// the background's colour a moment before the ship and the alien are drawn
// (longer on a busy machine).
TShot Drawn(const TDesktop& Desktop, const TWindow& W, double Scale)
{
    TShot Shot;
    const int Top = static_cast<int>(40 * Scale), Ship = static_cast<int>(470 * Scale);
    WaitUntil(
        [&] {
            Shot = Desktop.Screenshot();
            return FindColour(Shot, Blue, W.Left, W.Top, W.Left + W.Width - 1, W.Top + Top).Found &&
                   FindColour(Shot, Blue, W.Left, W.Top + Ship, W.Left + W.Width - 1, W.Top + W.Height - 1).Found;
        },
        Patience);
    return Shot;
}

// The alien's bounds in a client area: blue above the ship's rows.
TBounds AlienIn(const TShot& Client, double Scale)
{
    return FindColour(Client, Blue, 0, 0, Client.Width - 1, static_cast<int>(440 * Scale));
}

// Screen (a client area at Scale) against the game at its own size. The two
// games ran apart: the alien at its own size is put where this one's is, to
// the pixel, before the pictures are compared.
TPictureError AgainstTheGameAtOne(const TShot& Screen, const TShot& AtOne, double S)
{
    const TBounds Here = AlienIn(Screen, S), There = AlienIn(AtOne, 1);
    TPictureError Best;
    Best.Worst = 256;
    if (!Here.Found || !There.Found)
        return Best;
    for (int DX = -1; DX <= 1; ++DX)
        for (int DY = -1; DY <= 1; ++DY) {
            const TShot Expected = Moved(AtOne, There, static_cast<int>(Here.Left / S) + DX,
                                         static_cast<int>(Here.Top / S) + DY, Background);
            const TPictureError Error = AgainstAreaAverage(Screen, Expected, S);
            if (Error.Worst < Best.Worst)
                Best = Error;
        }
    return Best;
}

// The game at its own size, and its exit question: what every scale is held to.
struct TAtOne {
    TShot Client;
    int BoxWidth = 0, BoxHeight = 0;
};

TAtOne GameAtOne()
{
    TAtOne One;
    TDesktop Plain;
    TGameProcess Game(PlayerEnvironment(Plain));
    const auto Window = Plain.WaitForWindow("Score: 0", Patience);
    if (!Window)
        return One;
    One.Client = ClientOf(Drawn(Plain, *Window, 1), *Window);
    Plain.Key(*Window, "Escape");
    if (const auto Box = Plain.WaitForWindow("Exit?", Patience)) {
        One.BoxWidth = Box->Width;
        One.BoxHeight = Box->Height;
    }
    return One;
}

}  // namespace

struct TScaleCase {
    const char* Name;
    std::string Resources;  // loaded with xrdb, as a desktop's settings do
    const char* GdkScale;   // nullptr: not set
    int ScreenWidth, ScreenHeight;
    double Scale;  // the scale the game must be shown at
};
void PrintTo(const TScaleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class OnAnXDesktop : public ::testing::TestWithParam<TScaleCase> {
protected:
    static void SetUpTestSuite() { One = std::make_unique<TAtOne>(GameAtOne()); }
    static void TearDownTestSuite() { One.reset(); }
    static std::unique_ptr<TAtOne> One;
};
std::unique_ptr<TAtOne> OnAnXDesktop::One;

TEST_P(OnAnXDesktop, TheGameIsShownAtTheDesktopsScaleAndItsPictureStaysTrue)
{
    const TScaleCase Case = GetParam();
    ASSERT_EQ(One->Client.Width, GameClientWidth) << "the game at its own size did not come up";
    ASSERT_GT(One->BoxWidth, 0);

    TDesktop Desktop(TDesktopSetup{TManager::Bare, Case.ScreenWidth, Case.ScreenHeight, Case.Resources});
    auto Environment = PlayerEnvironment(Desktop);
    Environment["GDK_SCALE"] = Case.GdkScale != nullptr ? Case.GdkScale : "";
    TGameProcess Game(Environment);
    const auto Window = Desktop.WaitForWindow("Score: 0", Patience);
    ASSERT_TRUE(Window) << Game.StandardError();
    const double S = Case.Scale;
    EXPECT_EQ(Window->Width, std::lround(GameClientWidth * S));
    EXPECT_EQ(Window->Height, std::lround(GameClientHeight * S));

    const TShot Screen = ClientOf(Drawn(Desktop, *Window, S), *Window);
    const TPictureError Best = AgainstTheGameAtOne(Screen, One->Client, S);
    std::printf("%s: %dx%d, the worst pixel %d of 255 off the area average, at %d,%d: %06X for %06X\n", Case.Name,
                Window->Width, Window->Height, Best.Worst, Best.X, Best.Y, Best.Seen, Best.Expected);
    RecordProperty("WorstPixel", Best.Worst);
    Keep(Screen, std::string("scale-") + Case.Name);
    EXPECT_LE(Best.Worst, ThirdOfTheContrast) << "a pixel of the picture is not what the game's averaged gives";
    if (S == std::floor(S))
        EXPECT_EQ(Best.Worst, 0) << "at a whole scale every pixel of the game is a block of its own colour";

    // The exit question at the same scale: its measures and its text.
    Desktop.Key(*Window, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(Box);
    std::printf("%s: \"Exit?\" %dx%d, %dx%d at 1\n", Case.Name, Box->Width, Box->Height, One->BoxWidth,
                One->BoxHeight);
    EXPECT_NEAR(Box->Width, S * One->BoxWidth, 0.05 * S * One->BoxWidth + 2);
    EXPECT_NEAR(Box->Height, S * One->BoxHeight, 0.05 * S * One->BoxHeight + 2);
    Keep(Desktop.Screenshot(), std::string("exit-scale-") + Case.Name);
    Desktop.Key("Return");
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended);
    EXPECT_EQ(*Ended, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, OnAnXDesktop,
    ::testing::Values(TScaleCase{"dpi96", "Xft.dpi: 96", nullptr, 1280, 1024, 1},
                      TScaleCase{"dpi120", "Xft.dpi: 120", nullptr, 1920, 1200, 1.25},
                      TScaleCase{"dpi144", "Xft.dpi: 144", nullptr, 1920, 1200, 1.5},
                      TScaleCase{"dpi168", "Xft.dpi: 168", nullptr, 2560, 1600, 1.75},
                      TScaleCase{"dpi192", "Xft.dpi: 192", nullptr, 2560, 1600, 2},
                      TScaleCase{"dpi288", "Xft.dpi: 288", nullptr, 3000, 2000, 3},
                      TScaleCase{"gdk2", "Xft.dpi: 96", "2", 2560, 1600, 2},
                      // 2 x (574 + 25) rows do not fit in 1080: the largest quarter step that does.
                      TScaleCase{"dpi192small", "Xft.dpi: 192", nullptr, 1920, 1080, 1.75}),
    [](const ::testing::TestParamInfo<TScaleCase>& Info) { return std::string(Info.param.Name); });

// Weston's output at a whole scale: SDL gives the game a window of that many
// pixels a point and draws its picture into it in whole blocks; the box too.
class OnAWaylandOutput : public OnAnXDesktop {};

TEST_P(OnAWaylandOutput, TheGameIsShownInWholeBlocks)
{
    const TScaleCase Case = GetParam();
    ASSERT_EQ(One->Client.Width, GameClientWidth) << "the game at its own size did not come up";
    const int S = static_cast<int>(Case.Scale);
    TDesktop Desktop(TDesktopSetup{TManager::Weston, Case.ScreenWidth, Case.ScreenHeight, "", TServerFonts::Usual, S});
    TGameProcess Game(PlayerEnvironment(Desktop));
    TWindow Client;
    TShot Shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Shot = Desktop.Screenshot();
            return FindClientByItsColour(Shot, Background, GameClientWidth * S, GameClientHeight * S, Client);
        },
        Patience))
        << "no client area of " << GameClientWidth * S << " x " << GameClientHeight * S << "\n"
        << Game.StandardError();
    Shot = Drawn(Desktop, Client, S);
    const TShot Screen = ClientOf(Shot, Client);
    const TPictureError Best = AgainstTheGameAtOne(Screen, One->Client, S);
    std::printf("%s: %dx%d, the worst pixel %d of 255 off the game's own, at %d,%d: %06X for %06X\n", Case.Name,
                Client.Width, Client.Height, Best.Worst, Best.X, Best.Y, Best.Seen, Best.Expected);
    RecordProperty("WorstPixel", Best.Worst);
    Keep(Screen, std::string("scale-") + Case.Name);
    EXPECT_EQ(Best.Worst, 0) << "a pixel of the game is not a block of its own colour";
    Game.Signal(SIGTERM);
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended);
    EXPECT_EQ(*Ended, 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnAWaylandOutput,
                         ::testing::Values(TScaleCase{"weston1", "", nullptr, 1280, 1024, 1},
                                           TScaleCase{"weston2", "", nullptr, 2000, 1400, 2},
                                           TScaleCase{"weston3", "", nullptr, 3000, 2100, 3}),
                         [](const ::testing::TestParamInfo<TScaleCase>& Info) { return std::string(Info.param.Name); });
