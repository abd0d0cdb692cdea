// Playing: the alien's pace, and the keys.

#include <chrono>
#include <thread>

#include "AlienPace.h"
#include "GameOnScreen.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

}  // namespace

TEST_F(GameOnScreen, TheAlienCrossesAtTheOriginalPace)
{
    // A crossing lasts near 3 s, so the alien turns in some measurements. A
    // busy machine can make the game miss ticks, as it could the original: a
    // pace that is wrong for good is wrong in every measurement.
    constexpr double Tolerance = 0.1;
    const TPace Pace = MeasureAlienPace([&] { return Shoot(); }, [&](const TShot& Shot) { return Alien(Shot); },
                                        Tolerance, 6);
    ASSERT_TRUE(Pace.AlienSeen);
    ASSERT_LE(Pace.PixelsPerSecond, OriginalPace * (1 + Tolerance)) << "px per second: faster than the original";
    EXPECT_GE(Pace.PixelsPerSecond, OriginalPace * (1 - Tolerance))
        << "never at the original pace; last measured " << Pace.PixelsPerSecond << " px per second";
}

TEST_F(GameOnScreen, KeysSteerTheShipAndFire)
{
    const int Home = Player(Shoot()).Left;

    // At the left edge Left does nothing. The apostrophe's character code is
    // 39, the Right arrow's virtual key; it must not steer.
    Desktop.Key(Main, "Left apostrophe");
    Sleep(0.3);
    EXPECT_EQ(Player(Shoot()).Left, Home);

    Desktop.Key(Main, "Right Right Right Right Right");
    EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 50; }, 1.0)) << Player(Last).Left;
    Sleep(0.2);
    EXPECT_EQ(Player(Shoot()).Left, Home + 50);

    // Held down, Right repeats (the first repeat after 660 ms, then every 40 ms).
    Desktop.MovePointerInto(Main);
    Desktop.KeyDown("Right");
    Sleep(1.2);
    Desktop.KeyUp("Right");
    Sleep(0.1);
    EXPECT_GE(Player(Shoot()).Left, Home + 50 + 10 * 6) << "no auto-repeat";

    // Up and either Ctrl fire a shot above the ship's middle, and it climbs.
    // Keycode 105 is the right Ctrl alone.
    for (const char* Key : {"Up", "Control_L", "105"}) {
        SCOPED_TRACE(Key);
        Sleep(0.4);  // the last shot is far up by now, so a new one may go
        const TBounds Ship = Player(Shoot());
        Desktop.Key(Main, Key);
        TBounds Shot;
        ASSERT_TRUE(WaitUntil(
            [&] {
                Shot = InClient(Shoot(), Grey, 380, 469);
                return Shot.Found;
            },
            0.5))
            << "no new shot above the ship";
        EXPECT_NEAR((Shot.Left + Shot.Right) / 2.0, (Ship.Left + Ship.Right) / 2.0, 1.0);
        Sleep(0.1);
        const TBounds Later = InClient(Shoot(), Grey, Shot.Top - 100, 469);
        ASSERT_TRUE(Later.Found);
        EXPECT_LT(Later.Top, Shot.Top) << "the shot does not climb";
    }
}

// With NumLock off the keypad's 4, 6 and 8 are arrows and steer and fire as
// the arrows do; with NumLock on they are digits and do nothing. Pressed as
// a keyboard presses them (keycodes 83, 85 and 80, through the server), so
// that the server's NumLock state goes with them.
TEST_F(GameOnScreen, TheKeypadsArrowsSteerAndFireWithNumLockOff)
{
    Desktop.MovePointerInto(Main);  // the focus follows the pointer here
    const int Home = Player(Shoot()).Left;
    Desktop.Key("85 85 85 83");
    EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 20; }, 1.0)) << Player(Last).Left;
    Desktop.Key("80");
    EXPECT_TRUE(WaitUntil([&] { return InClient(Shoot(), Grey, 380, 469).Found; }, 0.5)) << "no shot";

    Desktop.Key("Num_Lock");
    Sleep(0.5);  // the shot has gone far up
    Desktop.Key("85 85 80");
    Sleep(0.3);
    EXPECT_EQ(Player(Shoot()).Left, Home + 20);
    EXPECT_FALSE(InClient(Last, Grey, 380, 469).Found) << "a digit fired";
    Desktop.Key("Num_Lock");
}
