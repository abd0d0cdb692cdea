// The player's keys: steering within the window, firing with the spacing
// rule, Escape asking to close, and every other key doing nothing.

#include "tests/headless/HeadlessGame.h"

using PlayerControls = HeadlessGame;

// The cases share one game, so each sets the ship's Left before its single press. A step that
// would pass an edge is not taken at all: from 800 another ten would put the right edge at 851,
// past 842, and the ship stays at 800.
TEST_F(PlayerControls, SteeringStopsAtTheEdges)
{
    struct Case {
        int Left;
        WORD Key;
        int NewLeft;
    };
    const Case Cases[] = {
        {0, VK_LEFT, 0},
        {10, VK_LEFT, 0},
        {400, VK_LEFT, 390},
        {400, VK_RIGHT, 410},
        {790, VK_RIGHT, 800},  // right edge 841 <= 862 - 20: against the client width it would stop
        {800, VK_RIGHT, 800},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "Left " << C.Left << ", key " << C.Key);
        Form->Image2->Left = C.Left;
        Press(C.Key);
        EXPECT_EQ(Form->Image2->Left, C.NewLeft);
    }
}

TEST_F(PlayerControls, HoldingAKeyCrossesTheWindowInStepsOfTen)
{
    // A hundred presses ask for 1000 pixels, more than there is room for, so the last of them push
    // against the edge.
    for (int I = 0; I < 100; ++I)
        Press(VK_RIGHT);
    EXPECT_EQ(Form->Image2->Left, 800);
    // From 800 the first 80 presses reach 0, and the other 20 must leave the ship there.
    for (int I = 0; I < 100; ++I) {
        Press(VK_LEFT);
        EXPECT_EQ(Form->Image2->Left % 10, 0);
    }
    EXPECT_EQ(Form->Image2->Left, 0);
}

TEST_F(PlayerControls, UpAndCtrlFireAShotAboveTheShip)
{
    for (WORD Key : {VK_UP, VK_CONTROL}) {
        SCOPED_TRACE(testing::Message() << "key " << Key);
        // The first key's shot has not climbed at all, so if it stayed in the list the spacing
        // rule would refuse the second key.
        ClearShots(Game);
        Form->Image2->Left = 300;
        Press(Key);
        // Stops the test here when nothing was fired, since ShotTail would then be null and is
        // read next.
        ASSERT_EQ(ShotCount(), 1);
        const TImage* Shot = Game.ShotTail->Image;
        EXPECT_EQ(Shot->Width, 9);
        EXPECT_EQ(Shot->Height, 15);
        EXPECT_EQ(Shot->Left, 321);
        EXPECT_EQ(Shot->Top, Form->Image2->Top - 20);
        EXPECT_TRUE(Shot->Visible);
        EXPECT_TRUE(Shot->Transparent);
        EXPECT_EQ(Form->Controls().back(), Shot) << "drawn above everything else";
    }
}

TEST_F(PlayerControls, TheNextShotWaitsUntilTheNewestHasClimbedNineSteps)
{
    Press(VK_UP);
    // Pressing after every step also shows that a refused press does not start the wait again.
    for (int Step = 1; Step <= 8; ++Step) {
        ShotStepOnly();
        Press(VK_UP);
        ASSERT_EQ(ShotCount(), 1) << "after " << Step << " steps";
    }
    ShotStepOnly();
    Press(VK_UP);
    EXPECT_EQ(ShotCount(), 2);
    // The shot just fired is now the newest, so the wait begins anew.
    Press(VK_UP);
    EXPECT_EQ(ShotCount(), 2);
}

TEST_F(PlayerControls, FiringIsAllowedAgainOnceTheNewestShotHasGone)
{
    struct Case {
        const char* How;
        bool Hits;  // else it leaves the top of the window
    };
    const Case Cases[] = {{"hit the alien", true}, {"left the top", false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.How);
        ClearShots(Game);
        // The hit case moves and narrows the alien, so its place and size are set again for each
        // case.
        Form->Image1->Left = 0;
        Form->Image1->Top = 0;
        Form->Image1->Width = 130;
        Form->Image1->Height = 27;
        // High enough to let the ship fire, and at -10 it outlasts the one step below; at -11,
        // further down, the step removes it.
        TImage* Older = AddShot(700, -10);
        Press(VK_UP);
        ASSERT_EQ(ShotCount(), 2);
        TImage* Newest = Game.ShotTail->Image;
        if (C.Hits) {
            // The alien comes down over the shot that has just left the ship.
            Form->Image1->Left = Newest->Left - 20;
            Form->Image1->Top = Newest->Top - 10;
        } else {
            Newest->Top = -15;
        }
        ShotStepOnly();
        if (C.Hits) {
            EXPECT_EQ(Form->Image1->Width, 97) << "no hit";
        }
        ASSERT_EQ(ShotCount(), 1);
        EXPECT_EQ(Game.ShotTail->Image, Older);
        Older->Top = Form->Image2->Top - 20;  // too close for a new shot, were it the newest
        Press(VK_UP);
        EXPECT_EQ(ShotCount(), 1) << "the spacing rule looks at the newest shot left";
        Older->Top = -11;
        ShotStepOnly();
        ASSERT_EQ(ShotCount(), 0);
        Press(VK_UP);
        ASSERT_EQ(ShotCount(), 1);
        // Fired into an emptied list, the shot must become both ends.
        EXPECT_EQ(Game.ShotHead, Game.ShotTail);
    }
}

TEST_F(PlayerControls, EscapeAsksBeforeTheHandlerReturns)
{
    Backend.Answers = {IDYES};
    Press(VK_ESCAPE);
    // The box is already recorded when Press returns, so the question was asked inside the key
    // handler and not left for a later round.
    ASSERT_EQ(Backend.Boxes.size(), 1u);
    EXPECT_EQ(Backend.Boxes[0].Caption, "Exit?");
    EXPECT_TRUE(App.Terminated());
}

TEST_F(PlayerControls, EveryOtherKeyDoesNothing)
{
    // Away from both edges, so that a step either way would show.
    Form->Image2->Left = 400;
    // Counted in an int because a 16-bit WORD would wrap from 0xFFFF to 0 and the loop would never
    // end.
    for (int Code = 0; Code <= 0xFFFF; ++Code) {
        const auto Key = static_cast<WORD>(Code);
        if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_CONTROL || Key == VK_ESCAPE)
            continue;
        Press(Key);
    }
    EXPECT_EQ(Form->Image2->Left, 400);
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_TRUE(Backend.Boxes.empty());
    EXPECT_FALSE(App.Terminated());
}
