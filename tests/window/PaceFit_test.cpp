// The pace read from pictures of the alien: what one late picture, a lagging
// screen, a turn, a stray pixel and a game really off its pace do to it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AlienPace.h"

namespace {

// The full-size alien of a game Speed times the original's: one 4 px step a
// system tick, 180 steps a row, 10 px lower at each turn.
TPaceSample Seen(double Seconds, double Speed)
{
    const int Steps = static_cast<int>(std::floor(Seconds * 64 * Speed));
    const int Row = Steps / 180, Along = 4 * (Steps % 180);
    return {Seconds, Row % 2 == 0 ? Along : 720 - Along, 10 * Row};
}

// A picture every 140 ms over Seconds from From, each showing the game as it
// was Lag(I) seconds before it was stamped.
std::vector<TPaceSample> Pictures(double From, double Seconds, double Speed, const std::function<double(int)>& Lag)
{
    std::vector<TPaceSample> Samples;
    for (int I = 0; From + I * 0.14 <= From + Seconds; ++I) {
        const double Stamped = From + I * 0.14;
        TPaceSample Sample = Seen(Stamped - Lag(I), Speed);
        Sample.Seconds = Stamped;
        Samples.push_back(Sample);
    }
    return Samples;
}

struct TFitCase {
    const char* Name;
    double From, Speed;
    std::function<double(int)> Lag;
    double Within;  // of OriginalPace * Speed, as a fraction
};

}  // namespace

TEST(PaceFit, ReadsTheGamesPaceThroughLateAndLaggingPictures)
{
    const auto None = [](int) { return 0.0; };
    const TFitCase Cases[] = {
        {"pictures on time", 0.3, 1.0, None, 0.01},
        {"one picture 100 ms late", 0.3, 1.0, [](int I) { return I == 25 ? 0.1 : 0.0; }, 0.01},
        {"the first picture 100 ms late", 0.3, 1.0, [](int I) { return I == 0 ? 0.1 : 0.0; }, 0.01},
        {"every picture up to 70 ms late", 0.3, 1.0, [](int I) { return 0.07 * ((I * 37) % 11) / 10.0; }, 0.02},
        {"a screen 50 ms behind throughout", 0.3, 1.0, [](int) { return 0.05; }, 0.01},
        {"a turn in the middle", 1.4, 1.0, None, 0.01},
        {"a turn and one picture 100 ms late", 1.4, 1.0, [](int I) { return I == 5 ? 0.1 : 0.0; }, 0.01},
        {"a game 5 % fast", 0.3, 1.05, None, 0.01},
        {"a game 5 % slow", 0.3, 0.95, None, 0.01},
    };
    for (const TFitCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TPaceFit Fit = FitPace(Pictures(Case.From, 4.0, Case.Speed, Case.Lag));
        const double Expected = OriginalPace * Case.Speed;
        EXPECT_NEAR(Fit.PixelsPerSecond, Expected, Expected * Case.Within) << Fit.Describe();
        EXPECT_GE(Fit.Pictures, 12) << Fit.Describe();
        EXPECT_GE(Fit.Span, 3.0) << Fit.Describe();
    }
}

TEST(PaceFit, NoTwoPicturesOfOneRowASecondApartGiveNoPace)
{
    // A picture every 0.9 s, each on a row of its own; then two on one row close together.
    EXPECT_EQ(FitPace({{0.0, 100, 0}, {0.9, 200, 10}, {1.8, 300, 20}}).PixelsPerSecond, 0.0);
    EXPECT_EQ(FitPace({{0.0, 100, 0}, {0.5, 228, 0}}).PixelsPerSecond, 0.0);
    EXPECT_EQ(FitPace({}).Pairs, 0);
}

TEST(PaceFit, AStrayPixelAboveTheAlienIsNotTakenForIt)
{
    // A client area at 10, 20 on a small screen: the alien 130 x 27 at 300,
    // 110, and one pixel of it left 50 rows higher by the screen, to its right.
    TShot Shot;
    Shot.Width = 900;
    Shot.Height = 500;
    Shot.Pixels.assign(static_cast<std::size_t>(Shot.Width) * Shot.Height, 0xF0F0F0);
    const TWindow Client{0, "", 10, 20, 856, 460};
    const auto Paint = [&](int X, int Y) { Shot.Pixels[static_cast<std::size_t>(Client.Top + Y) * Shot.Width + Client.Left + X] = 0x0000FF; };
    for (int Y = 110; Y < 137; ++Y)
        for (int X = 300; X < 430; ++X)
            Paint(X, Y);
    Paint(846, 59);
    const TBounds Alien = FindBandInClient(Shot, Client, 0x0000FF, 0, 459);
    ASSERT_TRUE(Alien.Found);
    EXPECT_EQ(Alien.Left, 300);
    EXPECT_EQ(Alien.Top, 110);
    EXPECT_EQ(Alien.Right, 429);
    EXPECT_EQ(Alien.Bottom, 136);
    EXPECT_FALSE(FindBandInClient(Shot, Client, 0x808080, 0, 459).Found);
}
