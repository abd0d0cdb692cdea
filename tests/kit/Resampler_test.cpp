// The game's picture at the screen's scale: the size it takes, each screen
// pixel the exact average of the game pixels under it, whole scales in whole
// blocks, and a changed area redrawn alone as the whole would draw it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/kit/Resampler.h"
#include "tests/kit/AreaAverage.h"

namespace {

struct TPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
    TPicture(int W, int H, std::uint32_t Fill = 0) : Width(W), Height(H), Pixels(static_cast<std::size_t>(W) * H, Fill) {}
    std::uint32_t& At(int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    std::uint32_t At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    int Pitch() const { return Width * 4; }
};

// A picture with every kind of edge: single pixels, a checkerboard, lines
// one pixel wide, and all four bytes different.
TPicture Busy(int W, int H)
{
    TPicture P(W, H, 0xF0F0F0);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            if ((X + Y) % 2 == 0 && X < W / 3)
                P.At(X, Y) = 0x000000;
            else if (X % 5 == 0)
                P.At(X, Y) = 0x0000FF;
            else if (Y % 7 == 3)
                P.At(X, Y) = 0xFF20A040u;
        }
    return P;
}

// Below 1 only where asked for (a page fitted to a phone).
TPicture Resampled(const TPicture& Game, double Scale)
{
    TResampler R(Game.Width, Game.Height, Scale, 0);
    TPicture Screen(R.Width(), R.Height(), 0x12345678);
    R.Resample(Game.Pixels.data(), Game.Pitch(), Screen.Pixels.data(), Screen.Pitch(),
               TArea{0, 0, R.Width(), R.Height()});
    return Screen;
}

double ExactByte(const TPicture& Game, double Scale, int X, int Y, int Shift)
{
    return AreaAverage([&](int GX, int GY) { return Game.At(GX, GY); }, Game.Width, Game.Height, Scale, X, Y, Shift);
}

}  // namespace

// A picture the size of the game's client area, and what it takes at Scale.
constexpr int ClientWidth = 856, ClientHeight = 574;
struct TScaleCase {
    double Scale;
    int Width, Height;
};

class ResamplerAt : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(ResamplerAt, EveryScreenPixelIsTheAverageOfTheGamePixelsUnderIt)
{
    const TScaleCase Case = GetParam();
    const TResampler Full(ClientWidth, ClientHeight, Case.Scale, 0);
    EXPECT_EQ(Full.Width(), Case.Width);
    EXPECT_EQ(Full.Height(), Case.Height);

    const TPicture Game = Busy(41, 23);
    const TPicture Screen = Resampled(Game, Case.Scale);
    double Worst = 0;
    for (int Y = 0; Y < Screen.Height; ++Y)
        for (int X = 0; X < Screen.Width; ++X)
            for (int Shift = 0; Shift < 32; Shift += 8)
                Worst = std::max(Worst, std::abs(((Screen.At(X, Y) >> Shift) & 0xFF) -
                                                 ExactByte(Game, Case.Scale, X, Y, Shift)));
    // Weights of 256 parts, mixed across and then down (or summed, below 1):
    // two levels at most.
    EXPECT_LE(Worst, 2.0) << "at " << Case.Scale;
}

TEST_P(ResamplerAt, AChangedAreaRedrawnAloneIsWhatTheWholeWouldShow)
{
    const double Scale = GetParam().Scale;
    TPicture Before = Busy(60, 40), After = Before;
    const TArea Changed{13, 7, 9, 11};
    for (int Y = Changed.Top; Y < Changed.Top + Changed.Height; ++Y)
        for (int X = Changed.Left; X < Changed.Left + Changed.Width; ++X)
            After.At(X, Y) = 0x00FF00;

    TResampler R(Before.Width, Before.Height, Scale, 0);
    TPicture Screen = Resampled(Before, Scale);
    R.Resample(After.Pixels.data(), After.Pitch(), Screen.Pixels.data(), Screen.Pitch(), R.Covering(Changed));
    EXPECT_EQ(Screen.Pixels, Resampled(After, Scale).Pixels);
}

INSTANTIATE_TEST_SUITE_P(Kit, ResamplerAt,
                         ::testing::Values(TScaleCase{1, 856, 574}, TScaleCase{1.25, 1070, 718},
                                           TScaleCase{1.5, 1284, 861}, TScaleCase{1.75, 1498, 1005},
                                           TScaleCase{2, 1712, 1148}, TScaleCase{2.625, 2247, 1507},
                                           TScaleCase{3, 2568, 1722}, TScaleCase{100.0 / 96, 892, 598},
                                           // a phone: 3 or more game pixels a screen pixel
                                           TScaleCase{0.868, 743, 498}, TScaleCase{0.75, 642, 431},
                                           TScaleCase{0.5, 428, 287}, TScaleCase{1.0 / 3, 285, 191},
                                           TScaleCase{0.2, 171, 115}));

TEST(Resampler, AtAWholeScaleEveryGamePixelIsABlockOfItsOwnColour)
{
    const TPicture Game = Busy(17, 9);
    for (int Scale : {1, 2, 3}) {
        const TPicture Screen = Resampled(Game, Scale);
        for (int Y = 0; Y < Screen.Height; ++Y)
            for (int X = 0; X < Screen.Width; ++X)
                ASSERT_EQ(Screen.At(X, Y), Game.At(X / Scale, Y / Scale)) << X << "," << Y << " at " << Scale;
    }
}

TEST(Resampler, DrawsNothingSmallerThanTheGame)
{
    TResampler R(856, 574, 0.75);
    EXPECT_EQ(R.Scale(), 1);
    EXPECT_EQ(R.Width(), 856);
}

// Every game pixel counts where a screen pixel covers several: a line one
// game pixel wide (a fin's white edge) shows as its share of grey, all of
// its light kept across the screen pixels it falls in, wherever it falls.
TEST(Resampler, ShrunkALineOneGamePixelWideKeepsItsLight)
{
    for (double Scale : {0.75, 0.5, 1.0 / 3})
        for (int Line = 10; Line < 14; ++Line) {
            TPicture Game(30, 30, 0x000000);
            for (int Y = 0; Y < 30; ++Y)
                Game.At(Line, Y) = 0xFFFFFF;
            const TPicture Screen = Resampled(Game, Scale);
            int Light = 0;
            for (int X = 0; X < Screen.Width; ++X)
                Light += static_cast<int>(Screen.At(X, Screen.Height / 2) & 0xFF);
            EXPECT_NEAR(Light, 255 * Scale, 2) << "at " << Scale << ", the line at " << Line;
        }
}
