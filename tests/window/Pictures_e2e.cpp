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
    // frame half drawn is read again. It starts at the top left and moves
    // 256 px a second at most: a busy machine's late shot finds it further
    // right, no further than the time since the game was started allows, and
    // on the top row until it could have reached the right edge (726 px).
    bool Shown = false;
    for (int Attempt = 0; Attempt < 3 && !Shown; ++Attempt) {
        const TShot Shot = Shoot();
        const TBounds A = Alien(Shot);
        ASSERT_TRUE(A.Found);
        const double Since = std::chrono::duration<double>(Shot.Time - Started).count();
        ASSERT_LE(A.Left, 1 + 256 * Since) << "the saucer starts at the left";
        if (256 * Since < 726 - 4) {
            ASSERT_EQ(A.Top, 0) << "the saucer starts on the top row";
        }
        // Column 0 of the saucer's picture is white, so its sprite starts one to the left.
        Shown = ShowsPicture(Shot, Saucer, A.Left - 1, A.Top) && ShowsPicture(Shot, Rocket, 0, 470) &&
                !ColoursIn(Shot, 0, 0, Main.Width - 1, Main.Height - 1).count(White);
    }
    EXPECT_TRUE(Shown) << "the saucer at the top left and the rocket at (0, 470), with no white anywhere";
}

TEST_F(Pictures, AShotIsAGreyBlockAboveTheShipsMiddle)
{
    Desktop.Key(Main, "Right Right Right");
    ASSERT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == 31; }, Patience)) << "the ship is not at Left 30";
    Desktop.Key(Main, "Up");
    TBounds Shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Shot = Shots(Shoot());
            return Shot.Found;
        },
        Patience));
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
    // One shot, timed to meet the saucer as it comes over the ship (the first
    // time on its way back from the right edge): the shot flies 320 px a
    // second, the saucer 256. A busy machine may fire it late, and it misses:
    // once it has flown out at the top, another on the saucer's next pass.
    std::string Keys;
    for (int I = 0; I < 20; ++I)
        Keys += "Right ";
    Desktop.Key(Main, Keys);
    ASSERT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == 201; }, Patience)) << "the ship is not at Left 200";
    const int Column = 200 + 25;

    TBounds Hit;
    int Row = -1, Tries = 0;
    bool Shrunk = false;
    for (const auto Start = TClock::now(); !Shrunk && Tries < 4 && SecondsSince(Start) < 60.0;) {
        const TShot A = Shoot();
        Sleep(0.05);
        const TShot B = Shoot();
        const TBounds From = Alien(A), To = Alien(B);
        ASSERT_TRUE(From.Found && To.Found);
        if (To.Top != From.Top || To.Left == From.Left)
            continue;  // turning at an edge
        const double Centre = (To.Left + To.Right) / 2.0;
        const double Ahead = To.Left < From.Left ? Centre - Column : Column - Centre;
        const double Flight = (450.0 - (To.Top + 27)) / 320.0;  // to the saucer's lower edge
        const double Wait = Ahead / 256.0 - Flight - SecondsSince(B.Time);
        if (Wait < 0)
            continue;  // past the ship, or too near it for the shot to reach it in time
        Sleep(Wait);
        Desktop.Key(Main, "Up");
        ++Tries;
        Row = To.Top;
        // The shot comes up (or has hit already), then hits, or flies out at the top.
        bool InFlight = false;
        const auto Look = [&] {
            const TShot Now = Shoot();
            Hit = Alien(Now);
            Shrunk = Hit.Found && Hit.Bottom - Hit.Top + 1 < 27;
            InFlight = Shots(Now).Found;
        };
        ASSERT_TRUE(WaitUntil([&] { Look(); return Shrunk || InFlight; }, Patience)) << "no shot";
        ASSERT_TRUE(WaitUntil([&] { Look(); return Shrunk || !InFlight; }, Patience))
            << "the shot neither hits nor flies out";
        std::printf("the shot fired on row %d %s\n", Row, Shrunk ? "hit" : "missed");
    }
    ASSERT_TRUE(Shrunk) << Tries << " shots timed to hit the saucer missed";
    EXPECT_EQ(Hit.Top, Row + 3) << "3 px lower";
    EXPECT_EQ(Hit.Bottom - Hit.Top + 1, 24);
    // Picked from 130 columns, the first of them white: 96 or 97 drawn.
    EXPECT_GE(Hit.Right - Hit.Left + 1, 96);
    EXPECT_LE(Hit.Right - Hit.Left + 1, 97);
    EXPECT_EQ(ColoursIn(Last, Hit.Left - 1, Hit.Top, Hit.Right + 1, Hit.Bottom),
              (std::set<std::uint32_t>{Blue, Yellow, Background}));
}
