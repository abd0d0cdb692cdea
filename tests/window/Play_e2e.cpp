// Playing: the alien's pace, and the keys. Written once for the SDL build
// and the Windows one under wine: each program brings its fixture GameWindow.

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "GameWindow.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

// The shots in flight in the column above a ship at Ship (client coordinates),
// lowest first: runs of their grey in the rows above it, told apart by the
// clear rows between them; below the alien's first row.
std::vector<TBounds> ShotsAbove(const TShot& Shot, const TWindow& Client, const TBounds& Ship)
{
    std::vector<TBounds> Shots;
    const int Middle = (Ship.Left + Ship.Right) / 2;
    for (int Y = Ship.Top - 1; Y >= 40; --Y) {
        const TBounds Row = FindColour(Shot, Grey, Client.Left + Middle - 6, Client.Top + Y, Client.Left + Middle + 6,
                                       Client.Top + Y);
        if (!Row.Found)
            continue;
        if (!Shots.empty() && Shots.back().Top - Y <= 2) {
            Shots.back().Top = Y;
            continue;
        }
        Shots.push_back(TBounds{true, Row.Left - Client.Left, Y, Row.Right - Client.Left, Y});
    }
    return Shots;
}

}  // namespace

TEST_F(GameWindow, TheAlienCrossesAtTheOriginalPace)
{
    ExpectTheAlienAtTheOriginalPace();
}

TEST_F(GameWindow, KeysSteerTheShipAndFire)
{
    const int Home = Player(Shoot()).Left;

    // At the left edge Left does nothing. The apostrophe's character code is
    // 39, the Right arrow's virtual key; it must not steer.
    Press(Main, "Left apostrophe");
    Sleep(0.3);  // what does not happen: a busy machine can only make it later
    EXPECT_EQ(Player(Shoot()).Left, Home);

    // Each press of Right moves the ship by 10 px, typed one by one or fast.
    for (int Presses = 1; Presses <= 2; ++Presses) {
        Press(Main, "Right");
        EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 10 * Presses; }, Patience))
            << "after " << Presses << " presses the ship is at " << Player(Last).Left;
    }
    Press(Main, "Right Right Right Right Right");
    EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 70; }, Patience)) << Player(Last).Left;
    Sleep(0.2);  // and no further
    EXPECT_EQ(Player(Shoot()).Left, Home + 70);
    Keep(Last, "steered");

    // Held down, Right repeats (the X server's: the first repeat after 660 ms,
    // then every 40 ms): held until the press and its repeats have made six
    // steps, however long a busy machine takes to make them.
    Desktop.MovePointerInto(Main);
    const auto Held = TClock::now();
    Desktop.KeyDown("Right");
    const bool Repeated = WaitUntil([&] { return Player(Shoot()).Left >= Home + 70 + 10 * 6; }, Patience);
    Desktop.KeyUp("Right");
    std::printf("Right held %.2f s for six steps\n", SecondsSince(Held));
    EXPECT_TRUE(Repeated) << "no auto-repeat: the ship at " << Player(Last).Left;

    // Up and either Ctrl fire a shot above the ship's middle, and it climbs;
    // each once the last has gone. Keycode 105 is the right Ctrl alone.
    for (const char* Key : {"Up", "Control_L", "105"}) {
        SCOPED_TRACE(Key);
        ExpectKeyFiresAClimbingShot(Key);
    }
}

// The X server repeats no modifier key: the game repeats a held Ctrl itself,
// at the desktop's own pace (here the X server's: after 660 ms, then every
// 40 ms), so that it fires as a held Up does, as fast as the spacing allows.
TEST_F(GameWindow, CtrlHeldDownFiresAgainAndAgainAsUpDoes)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::HeldCtrlRepeats);
    // Held until it has fired again, however long a busy machine takes.
    Desktop.MovePointerInto(Main);
    const TBounds Ship = Player(Shoot());
    const auto Pressed = TClock::now();
    Desktop.KeyDown("Control_L");
    std::vector<TBounds> Shots;
    const bool Again = WaitUntil(
        [&] {
            Shots = ShotsAbove(Shoot(), Main, Ship);
            return Shots.size() > 1;
        },
        Patience);
    const double Held = SecondsSince(Pressed);
    Desktop.KeyUp("Control_L");
    std::printf("Ctrl held %.2f s: %zu shots fired\n", Held, Shots.size());
    RecordProperty("SecondsToTheSecondShot", std::to_string(Held));
    ASSERT_TRUE(Again) << "a held Ctrl fires once";
    // A new shot starts 5 px above the ship once the newest is 50 px clear of
    // it: the two are at least 45 px apart, and stay so as they climb.
    for (std::size_t I = 1; I < Shots.size(); ++I)
        EXPECT_GE(Shots[I - 1].Top - Shots[I].Top, 45) << "shots " << I - 1 << " and " << I << " too close";
    // Released, it fires no more: the 60 rows above the ship, where each new
    // shot starts, are soon clear for a whole second. Held, it fires again
    // within 40 ms of the spacing allowing it.
    auto ClearSince = TClock::now();
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (InClient(Shoot(), Grey, Ship.Top - 60, Ship.Top - 1).Found)
                ClearSince = TClock::now();
            return SecondsSince(ClearSince) >= 1.0;
        },
        Patience))
        << "Ctrl fires after its release";
}

// With NumLock off the keypad's 4, 6 and 8 are arrows and steer and fire as
// the arrows do; with NumLock on they are digits and do nothing. Pressed as
// a keyboard presses them (keycodes 83, 85 and 80, through the server), so
// that the server's NumLock state goes with them.
TEST_F(GameWindow, TheKeypadsArrowsSteerAndFireWithNumLockOff)
{
    Desktop.MovePointerInto(Main);  // the focus follows the pointer here
    const int Home = Player(Shoot()).Left;
    Desktop.Key("85 85 85 83");
    EXPECT_TRUE(WaitUntil([&] { return Player(Shoot()).Left == Home + 20; }, Patience)) << Player(Last).Left;
    Desktop.Key("80");
    EXPECT_TRUE(WaitUntil([&] { return Shots(Shoot()).Found; }, Patience)) << "no shot";

    Desktop.Key("Num_Lock");
    EXPECT_TRUE(WaitUntil([&] { return !Shots(Shoot()).Found; }, Patience)) << "the shot stays in flight";
    Desktop.Key("85 85 80");
    Sleep(0.3);  // what does not happen, as above
    EXPECT_EQ(Player(Shoot()).Left, Home + 20);
    EXPECT_FALSE(Shots(Last).Found) << "a digit fired";
    Desktop.Key("Num_Lock");
}
