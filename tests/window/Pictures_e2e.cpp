// The pictures on screen: drawn as committed, white showing the background,
// the shot where firing puts it, and the alien shrunk by a hit in pure colours.

#include <chrono>
#include <set>
#include <thread>

#include "Assets.h"
#include "GameOnScreen.h"
#include "platform/Picture.h"

namespace {

constexpr std::uint32_t White = 0xFFFFFF;

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

TBitmap Picture(const TEmbeddedFile& File)
{
    TBitmap B;
    B.LoadFromBmp(File.Data, File.Size);
    return B;
}

}  // namespace

class Pictures : public GameOnScreen {
protected:
    // The client area's pixel at (X, Y).
    std::uint32_t At(const TShot& Shot, int X, int Y) const { return Shot.Pixel(Main.Left + X, Main.Top + Y); }

    // Whether the picture is on screen at (Left, Top), its white showing the background.
    bool ShowsPicture(const TShot& Shot, const TBitmap& B, int Left, int Top) const
    {
        for (int Y = 0; Y < B.Height; ++Y)
            for (int X = 0; X < B.Width; ++X) {
                const std::uint32_t P = B.Pixel(X, Y);
                if (At(Shot, Left + X, Top + Y) != (P == White ? Background : P))
                    return false;
            }
        return true;
    }

    std::set<std::uint32_t> ColoursIn(const TShot& Shot, int Left, int Top, int Right, int Bottom) const
    {
        std::set<std::uint32_t> Colours;
        for (int Y = Top; Y <= Bottom; ++Y)
            for (int X = Left; X <= Right; ++X)
                Colours.insert(At(Shot, X, Y));
        return Colours;
    }
};

TEST_F(Pictures, TheFirstFrameShowsTheSaucerAndTheRocketOverTheBackground)
{
    const TBitmap Saucer = Picture(AlienBmp), Rocket = Picture(PlayerBmp);
    // The saucer moves on while the screen is read, so a read that caught a
    // frame half drawn is read again.
    bool Shown = false;
    for (int Attempt = 0; Attempt < 3 && !Shown; ++Attempt) {
        const TShot Shot = Shoot();
        const TBounds A = Alien(Shot);
        ASSERT_TRUE(A.Found);
        ASSERT_EQ(A.Top, 0) << "the saucer starts on the top row";
        ASSERT_LT(A.Left, 128) << "the saucer starts at the left";
        // Column 0 of the saucer's picture is white, so its sprite starts one to the left.
        Shown = ShowsPicture(Shot, Saucer, A.Left - 1, 0) && ShowsPicture(Shot, Rocket, 0, 470) &&
                !ColoursIn(Shot, 0, 0, Main.Width - 1, Main.Height - 1).count(White);
    }
    EXPECT_TRUE(Shown) << "the saucer at the top left and the rocket at (0, 470), with no white anywhere";
}

TEST_F(Pictures, AShotIsAGreyBlockAboveTheShipsMiddle)
{
    Desktop.Key(Main, "Right Right Right");
    ASSERT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == 31; }, 1.0)) << "the ship is not at Left 30";
    Desktop.Key(Main, "Up");
    TBounds Shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Shot = InClient(Shoot(), Grey, 0, 469);
            return Shot.Found;
        },
        1.0));
    EXPECT_EQ(Shot.Left, 30 + 23);
    EXPECT_EQ(Shot.Right - Shot.Left + 1, 5);
    EXPECT_EQ(Shot.Bottom - Shot.Top + 1, 10);
    // The whole 9 x 15 sprite: the block, and the background through its white.
    EXPECT_EQ(ColoursIn(Last, Shot.Left, Shot.Top, Shot.Right, Shot.Bottom), std::set<std::uint32_t>{Grey});
    EXPECT_EQ(ColoursIn(Last, Shot.Left - 2, Shot.Top - 3, Shot.Right + 2, Shot.Bottom + 2),
              (std::set<std::uint32_t>{Grey, Background}));
}

TEST_F(Pictures, AHitShrinksTheSaucerToNinetySevenByTwentyFourInPureColours)
{
    // One shot, timed to meet the saucer on its way back from the right edge:
    // the shot flies 320 px a second, the saucer 256.
    std::string Keys;
    for (int I = 0; I < 20; ++I)
        Keys += "Right ";
    Desktop.Key(Main, Keys);
    ASSERT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == 201; }, 3.0)) << "the ship is not at Left 200";
    const int Column = 200 + 25;
    const double Flight = (450.0 - 37.0) / 320.0;  // to the saucer's lower edge on its second row

    bool Fired = false;
    for (const auto Start = TClock::now(); !Fired && SecondsSince(Start) < 15.0;) {
        const TShot A = Shoot();
        Sleep(0.05);
        const TShot B = Shoot();
        const TBounds From = Alien(A), To = Alien(B);
        ASSERT_TRUE(From.Found && To.Found);
        if (To.Top != 10 || To.Left >= From.Left)
            continue;  // not yet on its way back along the second row
        const double Centre = (To.Left + To.Right) / 2.0;
        const double Wait = (Centre - Column) / 256.0 - Flight - SecondsSince(B.Time);
        if (Wait < 0)
            continue;
        Sleep(Wait);
        Desktop.Key(Main, "Up");
        Fired = true;
    }
    ASSERT_TRUE(Fired) << "the saucer never came back along its second row";

    TBounds Hit;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Hit = Alien(Shoot());
            return Hit.Bottom - Hit.Top + 1 < 27;
        },
        Flight + 1.0))
        << "the shot missed";
    EXPECT_EQ(Hit.Top, 13) << "3 px lower";
    EXPECT_EQ(Hit.Bottom - Hit.Top + 1, 24);
    // Picked from 130 columns, the first of them white: 96 or 97 drawn.
    EXPECT_GE(Hit.Right - Hit.Left + 1, 96);
    EXPECT_LE(Hit.Right - Hit.Left + 1, 97);
    EXPECT_EQ(ColoursIn(Last, Hit.Left - 1, Hit.Top, Hit.Right + 1, Hit.Bottom),
              (std::set<std::uint32_t>{Blue, Yellow, Background}));
}
