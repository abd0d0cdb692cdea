// The window's size and place at a monitor's density: the scale each dpi
// asks, the largest quarter step that fits a small work area, and where a
// move to a monitor of another density puts the window (which one monitor
// under wine cannot show).

#include <gtest/gtest.h>

#include <string>

#include "platform/Form.h"
#include "platform/win32/WindowScale.h"
#include "shell/Unit1.h"

namespace {

constexpr int GameClientWidth = TForm1::DesignClientWidth, GameClientHeight = TForm1::DesignClientHeight;
constexpr int GameOuterWidth = TForm::OuterWidth(GameClientWidth), GameOuterHeight = TForm::OuterHeight(GameClientHeight);
const TFormSize Game{GameClientWidth, GameClientHeight, GameOuterWidth, GameOuterHeight};

// Frames like those wine draws round a fixed window with a caption: the
// title bar grows with the dpi, the borders stay.
TMargins WineFrame(unsigned Dpi)
{
    return TMargins{3, static_cast<int>(3 + 19 * Dpi / 96), 3, 3};
}

struct TDensityCase {
    unsigned Dpi;
    int WorkWidth, WorkHeight;
    double Scale;
    int ClientWidth, ClientHeight;
};

class AtADensity : public ::testing::TestWithParam<TDensityCase> {};

TEST_P(AtADensity, TheWindowTakesTheScaleThatFits)
{
    const TDensityCase& C = GetParam();
    const TMargins Frame = WineFrame(C.Dpi);
    const TWindowScale At = AtDensity(C.Dpi, Game, Frame, TArea{0, 0, C.WorkWidth, C.WorkHeight});
    EXPECT_DOUBLE_EQ(At.Scale, C.Scale);
    EXPECT_EQ(At.Outer.Width, C.ClientWidth + Frame.Left + Frame.Right);
    EXPECT_EQ(At.Outer.Height, C.ClientHeight + Frame.Top + Frame.Bottom);
    if (C.Scale > 1) {
        EXPECT_LE(At.Outer.Width, C.WorkWidth);
        EXPECT_LE(At.Outer.Height, C.WorkHeight);
    }
}

// Work areas: a 1080p screen less a 40 px taskbar, and smaller ones.
INSTANTIATE_TEST_SUITE_P(
    Dpis, AtADensity,
    ::testing::Values(TDensityCase{96, 1920, 1040, 1, 856, 574}, TDensityCase{72, 1920, 1040, 1, 856, 574},
                      TDensityCase{120, 1920, 1040, 1.25, 1070, 718}, TDensityCase{144, 1920, 1040, 1.5, 1284, 861},
                      TDensityCase{168, 2560, 1400, 1.75, 1498, 1005}, TDensityCase{192, 2560, 1560, 2, 1712, 1148},
                      TDensityCase{288, 3840, 2120, 3, 2568, 1722}, TDensityCase{132, 1920, 1040, 1.375, 1177, 789},
                      // Too small for the dpi: the largest quarter step that fits.
                      TDensityCase{192, 1600, 1000, 1.5, 1284, 861}, TDensityCase{288, 1920, 1040, 1.5, 1284, 861},
                      TDensityCase{168, 1920, 1040, 1.5, 1284, 861},
                      // Too small even at 1: the game is never drawn smaller.
                      TDensityCase{144, 800, 600, 1, 856, 574}));

TEST(TheWindowAtADensity, IsCentredWhereTheFormsFrameIs)
{
    // The form centred on a 1600 x 1000 screen at 1.5: 1066 x 666 of its
    // pixels, the form's frame at (102, 34) in them.
    const TWindowScale At = AtDensity(144, Game, WineFrame(144), TArea{0, 0, 1600, 1000});
    const TArea Outer = CentredOn(At.Outer, (102 + GameOuterWidth / 2.0) * 1.5, (34 + GameOuterHeight / 2.0) * 1.5);
    EXPECT_NEAR(Outer.Left + Outer.Width / 2.0, 800, 1.5);
    EXPECT_NEAR(Outer.Top + Outer.Height / 2.0, 500, 1.5);
    // At 1 exactly where the form's frame is.
    const TWindowScale One = AtDensity(96, Game, WineFrame(96), TArea{0, 0, 1600, 1000});
    const TArea Plain = CentredOn(One.Outer, 369 + GameOuterWidth / 2.0, 200 + GameOuterHeight / 2.0);
    EXPECT_EQ(Plain.Left, 369);
    EXPECT_EQ(Plain.Top, 200);
}

struct TMoveCase {
    const char* Name;
    unsigned Dpi;
    TArea Work;       // the new monitor's work area
    TArea Suggested;  // what the system suggests
    double Scale;
    TArea Outer;
};

class AfterAMove : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(AfterAMove, TheWindowTakesTheNewScaleAtTheSuggestedPlace)
{
    const TMoveCase& C = GetParam();
    const TWindowScale After = AfterDensityChange(C.Dpi, Game, WineFrame(C.Dpi), C.Work, C.Suggested);
    EXPECT_DOUBLE_EQ(After.Scale, C.Scale);
    EXPECT_EQ(After.Outer, C.Outer) << After.Outer.Left << ", " << After.Outer.Top << " " << After.Outer.Width << " x "
                                    << After.Outer.Height;
}

// The second monitor is right of a 1920 x 1080 one.
INSTANTIATE_TEST_SUITE_P(
    Moves, AfterAMove,
    ::testing::Values(
        // The system scaled the whole window, frame and all: the client
        // area would be a pixel off.
        TMoveCase{"To150", 144, {1920, 0, 2560, 1400}, {2000, 100, 1293, 898}, 1.5, {2000, 100, 1290, 895}},
        // The system's size is the asked one: its rectangle as it is.
        TMoveCase{"To150Asked", 144, {1920, 0, 2560, 1400}, {2000, 100, 1290, 895}, 1.5, {2000, 100, 1290, 895}},
        TMoveCase{"Back", 96, {0, 0, 1920, 1040}, {500, 300, 860, 597}, 1, {500, 300, 862, 599}},
        TMoveCase{"To300", 288, {1920, 0, 3840, 2120}, {1980, 40, 2586, 1797}, 3, {1980, 40, 2574, 1785}},
        // The new monitor is too small for its dpi.
        TMoveCase{"ToSmall200", 192, {1920, 0, 1600, 1000}, {1950, 20, 1724, 1198}, 1.5, {1950, 20, 1290, 905}}),
    [](const ::testing::TestParamInfo<TMoveCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
