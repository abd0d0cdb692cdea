// A high-density X desktop (Xft.dpi 192): the window twice as large, every
// pixel of the game a 2 x 2 square, the game itself the same.

#include <chrono>
#include <memory>
#include <cstdio>
#include <string>
#include <thread>

#include "GameOnScreen.h"
#include "tests/Expected.h"

namespace {

// The picture in W, each 2 x 2 square taken as one pixel; false when some
// square is not of one colour (smoothed, or out of step).
bool Halve(const TShot& Shot, const TWindow& W, TShot& Half)
{
    Half.Width = W.Width / 2;
    Half.Height = W.Height / 2;
    Half.Pixels.assign(static_cast<std::size_t>(Half.Width) * Half.Height, 0);
    bool Squares = true;
    for (int Y = 0; Y < Half.Height; ++Y)
        for (int X = 0; X < Half.Width; ++X) {
            const int SX = W.Left + 2 * X, SY = W.Top + 2 * Y;
            const std::uint32_t P = Shot.Pixel(SX, SY);
            Squares = Squares && Shot.Pixel(SX + 1, SY) == P && Shot.Pixel(SX, SY + 1) == P && Shot.Pixel(SX + 1, SY + 1) == P;
            Half.Pixels[static_cast<std::size_t>(Y) * Half.Width + X] = P;
        }
    return Squares;
}

TShot Cut(const TShot& Shot, const TWindow& W)
{
    TShot Part;
    Part.Width = W.Width;
    Part.Height = W.Height;
    for (int Y = 0; Y < W.Height; ++Y)
        for (int X = 0; X < W.Width; ++X)
            Part.Pixels.push_back(Shot.Pixel(W.Left + X, W.Top + Y));
    return Part;
}

// The alien's left edge in its rows at the top.
int AlienLeft(const TShot& Game)
{
    return FindColour(Game, Blue, 0, 0, Game.Width - 1, 31).Left;
}

// The screen once the game's first frame is in W: the window is mapped in
// the background's colour, a moment before the ship and the alien are drawn
// (longer on a busy machine). Scale is the screen's pixels to the game's.
TShot Drawn(const TDesktop& Desktop, const TWindow& W, int Scale)
{
    TShot Shot;
    WaitUntil(
        [&] {
            Shot = Desktop.Screenshot();
            return FindColour(Shot, Blue, W.Left, W.Top, W.Left + W.Width - 1, W.Top + 31 * Scale).Found &&
                   FindColour(Shot, Blue, W.Left, W.Top + 470 * Scale, W.Left + W.Width - 1, W.Top + W.Height - 1).Found;
        },
        Patience);
    return Shot;
}

}  // namespace

TEST(OnAHighDensityScreen, TheWindowIsTwiceAsLargeAndEveryPixelASquare)
{
    // The game at its own size first, then on the dense screen: one X server
    // at a time, since the X tools find theirs by DISPLAY.
    auto Plain = std::make_unique<TDesktop>();
    auto Small = std::make_unique<TGameProcess>(PlayerEnvironment(*Plain));
    const auto SmallWindow = Plain->WaitForWindow("Score: 0", Patience);
    ASSERT_TRUE(SmallWindow) << Small->StandardError();
    ASSERT_EQ(SmallWindow->Width, GameClientWidth);
    const TShot SmallGame = Cut(Drawn(*Plain, *SmallWindow, 1), *SmallWindow);
    Plain->Key(*SmallWindow, "Escape");
    const auto SmallBox = Plain->WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(SmallBox);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Keep(Plain->Screenshot(), "exit-scale-1");
    Small.reset();
    Plain.reset();

    TDesktop Dense(TDesktopSetup{TManager::Bare, 2560, 1600, "Xft.dpi: 192"});
    TGameProcess Big(PlayerEnvironment(Dense));
    const auto BigWindow = Dense.WaitForWindow("Score: 0", Patience);
    ASSERT_TRUE(BigWindow) << Big.StandardError();
    EXPECT_EQ(BigWindow->Width, 1712);
    EXPECT_EQ(BigWindow->Height, 1148);

    // The two games ran apart, so their aliens are where their clocks put
    // them: compared where each is; everything below them as it is.
    TShot Half;
    const TShot BigShot = Drawn(Dense, *BigWindow, 2);
    EXPECT_TRUE(Halve(BigShot, *BigWindow, Half)) << "a pixel of the game is not a 2 x 2 square";
    ASSERT_EQ(Half.Width, SmallGame.Width);
    ASSERT_EQ(Half.Height, SmallGame.Height);
    const int HalfAlien = AlienLeft(Half), SmallAlien = AlienLeft(SmallGame);
    int Wrong = 0;
    for (int Y = 0; Y < Half.Height; ++Y)
        for (int X = 0; X < Half.Width; ++X) {
            std::uint32_t Expected = SmallGame.Pixel(X, Y);
            if (Y < 32) {
                const int From = X - HalfAlien + SmallAlien;
                Expected = X >= HalfAlien && X < HalfAlien + 130 && From < SmallGame.Width ? SmallGame.Pixel(From, Y)
                                                                                        : Background;
            }
            Wrong += Half.Pixel(X, Y) != Expected;
        }
    if (Wrong != 0)
        Keep(BigShot, "scale-2");
    EXPECT_EQ(Wrong, 0) << "pixels differ from the game at its own size";

    // The exit question twice as large too.
    Dense.Key(*BigWindow, "Escape");
    const auto BigBox = Dense.WaitForWindow("Exit?", Patience);
    ASSERT_TRUE(BigBox);
    std::printf("\"Exit?\" %dx%d at scale 2, %dx%d at scale 1\n", BigBox->Width, BigBox->Height, SmallBox->Width,
                SmallBox->Height);
    EXPECT_NEAR(BigBox->Width, 2 * SmallBox->Width, 8);
    EXPECT_NEAR(BigBox->Height, 2 * SmallBox->Height, 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Keep(Dense.Screenshot(), "exit-scale-2");
    Dense.Key("Return");
    const auto Ended = Big.WaitForExit(Patience);
    ASSERT_TRUE(Ended);
    EXPECT_EQ(*Ended, 0);
}
