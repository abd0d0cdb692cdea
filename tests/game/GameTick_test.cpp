// The tick: the alien's steps and turns, the shots' climb, hits and kills,
// the pace set by the clock, and the end of the game.

#include "tests/headless/HeadlessGame.h"

#include <cstdint>
#include <limits>

using GameTick = HeadlessGame;

namespace {

const float A = 0.01f;  // the start interval
// Products are formed in double: 0.01f x 0.8 rounds to one unit below the
// float nearest 0.008, and that is what lets 8 ms make the third ship's step.
const float ThirdShip = 0x1.0624dcp-7f;
const float FourthShip = 0x1.a36e2cp-8f;

}  // namespace

TEST_F(GameTick, SixHitsShootDownAFullSizeShip)
{
    struct Row {
        int Width, Height;
        float Interval;
    };
    const Row AfterHit[] = {{97, 24, A / 2}, {72, 21, A / 4}, {54, 18, A / 8}, {40, 16, A / 16}, {30, 14, A / 32}};
    TImage* Alien = Form->Image1;
    Alien->Left = 300;

    for (const Row& R : AfterHit) {
        const int Top = Alien->Top, Tag = Alien->Tag;
        ShotUnderAlien();
        TickAfter(16);
        EXPECT_EQ(Alien->Width, R.Width);
        EXPECT_EQ(Alien->Height, R.Height);
        EXPECT_EQ(Game.AlienInterval, R.Interval);
        EXPECT_EQ(Alien->Top, Top + 3);
        EXPECT_EQ(Alien->Tag, -Tag);
        EXPECT_EQ(ShotCount(), 0) << "a shot that hits goes in the same walk";
        EXPECT_EQ(Game.Score, 0);
    }

    const int Top = Alien->Top, Tag = Alien->Tag;
    ShotUnderAlien();
    TickAfter(16);
    EXPECT_EQ(Game.Score, 1);
    EXPECT_EQ(Alien->Width, 130);
    EXPECT_EQ(Alien->Height, 27);
    EXPECT_TRUE(Alien->Stretch);
    EXPECT_EQ(Alien->Left, 0);
    EXPECT_EQ(Alien->Top, Top + 3);
    EXPECT_EQ(Alien->Tag, -Tag);
    EXPECT_EQ(Game.AlienInterval, A);
    EXPECT_EQ(Game.NextAlienInterval, ThirdShip);
}

TEST_F(GameTick, ShipsStartFasterFromTheThirdOn)
{
    const float StartOfShip[] = {A, A, ThirdShip, FourthShip};
    for (float Expected : StartOfShip) {
        EXPECT_EQ(Game.AlienInterval, Expected);
        Form->Image1->Left = 300;
        ShootDown();
    }
}

struct TPaceCase {
    int ShipsShotDown;
    int ElapsedMs;
    bool AlienSteps;
    bool ShotSteps;
};

class Pace : public HeadlessGame, public testing::WithParamInterface<TPaceCase> {};

TEST_P(Pace, AStepNeedsItsIntervalToHavePassed)
{
    const TPaceCase& C = GetParam();
    for (int I = 0; I < C.ShipsShotDown; ++I) {
        Form->Image1->Left = 300;
        ShootDown();
    }
    Form->Image1->Left = 300;
    TImage* Shot = AddShot(800, 300);
    TickAfter(16);  // both steps happen now, so both readings are fresh
    const int Left = Form->Image1->Left, ShotTop = Shot->Top;

    TickAfter(C.ElapsedMs);
    EXPECT_EQ(Form->Image1->Left != Left, C.AlienSteps);
    EXPECT_EQ(Shot->Top != ShotTop, C.ShotSteps);
}

INSTANTIATE_TEST_SUITE_P(GameTick, Pace,
                         testing::Values(TPaceCase{0, 9, false, false}, TPaceCase{0, 10, true, true},
                                         TPaceCase{2, 7, false, false}, TPaceCase{2, 8, true, false},
                                         TPaceCase{2, 10, true, true}),
                         [](const testing::TestParamInfo<TPaceCase>& Info) {
                             return "Ship" + std::to_string(Info.param.ShipsShotDown + 1) + "After" +
                                    std::to_string(Info.param.ElapsedMs) + "ms";
                         });

TEST_F(GameTick, TheAlienTurnsOneStepBeforeAnEdge)
{
    struct Case {
        int Left, Tag;
        int NewLeft, NewTag;
        bool Drops;
    };
    const Case Cases[] = {
        {0, -1, -4, 1, true},     // a new ship moving left: out by one step, and back at once
        {4, -1, 0, 1, true},
        {8, -1, 4, -1, false},
        {714, 1, 718, 1, false},  // against the client width 856 it would already turn here
        {716, 1, 720, -1, true},  // 724 + 130 + 10 passes the outer width 862
    };
    TImage* Alien = Form->Image1;
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "Left " << C.Left << ", Tag " << C.Tag);
        Alien->Left = C.Left;
        Alien->Tag = C.Tag;
        Alien->Top = 100;
        TickAfter(16);
        EXPECT_EQ(Alien->Left, C.NewLeft);
        EXPECT_EQ(Alien->Tag, C.NewTag);
        EXPECT_EQ(Alien->Top, C.Drops ? 110 : 100);
    }
}

TEST_F(GameTick, TouchingEdgesDoNotHit)
{
    struct Case {
        int Left, Top;  // where the shot stands after its step
        bool Hits;
    };
    // The alien stands at 300, 100, 130 x 27; the shot is 9 x 15.
    const Case Cases[] = {
        {360, 127, false}, {360, 126, true},  // below
        {360, 85, false},  {360, 86, true},   // above
        {291, 110, false}, {292, 110, true},  // left
        {430, 110, false}, {429, 110, true},  // right
    };
    TImage* Alien = Form->Image1;
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "shot at " << C.Left << ", " << C.Top);
        ClearShots(Game);
        Alien->Left = 300;
        Alien->Top = 100;
        Alien->Width = 130;
        Alien->Height = 27;
        AddShot(C.Left, C.Top + 5);
        ShotStepOnly();
        EXPECT_EQ(Alien->Width, C.Hits ? 97 : 130);
        EXPECT_EQ(ShotCount(), C.Hits ? 0 : 1);
    }
}

TEST_F(GameTick, ALaterShotMeetsTheAlienAsTheEarlierOneLeftIt)
{
    TImage* Alien = Form->Image1;
    Alien->Left = 300;
    Alien->Top = 100;
    AddShot(360, 120);                  // hits: the alien shrinks to 97 wide
    TImage* Second = AddShot(400, 120); // inside the full-size ship, past the shrunken one
    ShotStepOnly();
    EXPECT_EQ(Alien->Width, 97);
    ASSERT_EQ(ShotCount(), 1);
    EXPECT_EQ(Game.ShotHead->Image, Second);
}

TEST_F(GameTick, AShotGoesOnceItsLowerEdgeIsAboveTheWindow)
{
    TImage* Stays = AddShot(800, -10);
    AddShot(700, -11);
    ShotStepOnly();
    ASSERT_EQ(ShotCount(), 1);
    EXPECT_EQ(Game.ShotHead->Image, Stays);
    EXPECT_EQ(Stays->Top, -15);
    ShotStepOnly();
    EXPECT_EQ(ShotCount(), 0);
}

TEST_F(GameTick, AShotFiredAfterALongPauseStepsAtTheNextTick)
{
    // With no shot in flight the shots' clock reading is left as it was, so
    // a shot fired long after climbs its first 5 pixels at the very next tick.
    const std::int32_t Started = Game.LastShotStep;
    for (int I = 0; I < 640; ++I)
        Tick();
    EXPECT_EQ(Game.LastShotStep, Started);
    Press(VK_UP);
    ASSERT_EQ(ShotCount(), 1);
    const int Fired = Game.ShotTail->Image->Top;
    Tick();
    EXPECT_EQ(Game.ShotTail->Image->Top, Fired - 5);
    EXPECT_EQ(Game.LastShotStep, App.GameClock());
}

TEST_F(GameTick, WhilePausedTheCaptionIsRewrittenAndNothingMoves)
{
    TImage* Shot = AddShot(800, 300);
    Game.Score = 3;
    Pause(Game);
    const int Left = Form->Image1->Left, Top = Form->Image1->Top;
    for (int I = 0; I < 10; ++I) {
        Form->SetCaption("something else");
        Tick();
        EXPECT_EQ(Form->Caption(), "Score: 3");
    }
    EXPECT_EQ(Form->Image1->Left, Left);
    EXPECT_EQ(Form->Image1->Top, Top);
    EXPECT_EQ(Shot->Top, 300);
}

TEST_F(GameTick, AClockReadingOfZeroDoesNotPause)
{
    // The game started at the clock's first reading, 0.
    Tick();
    EXPECT_EQ(Form->Image1->Left, 4);

    // Resumed when the clock reads 0 again.
    Backend.Answers = {IDNO};
    SetClock(0);
    App.HandleCloseRequest();
    TickAfter(16);
    EXPECT_EQ(Form->Image1->Left, 8);
}

TEST_F(GameTick, TheGameStepsOnAcrossTheClocksLimits)
{
    const std::int32_t Starts[] = {
        std::numeric_limits<std::int32_t>::max() - 40,  // the clock turns negative
        -40,                                            // the tick count wraps back past the start
    };
    for (std::int32_t Start : Starts) {
        SCOPED_TRACE(testing::Message() << "from " << Start);
        ClearShots(Game);
        Form->Image1->Left = 300;
        Form->Image1->Tag = 1;
        TImage* Shot = AddShot(800, 400);
        SetClock(Start);
        Resume(Game);
        for (int Step = 1; Step <= 6; ++Step) {
            TickAfter(16);
            EXPECT_EQ(Form->Image1->Left, 300 + 4 * Step);
            EXPECT_EQ(Shot->Top, 400 - 5 * Step);
        }
    }
}

// The end of the game: three boxes, with the game paused and reset meanwhile.

namespace {

struct TGameOverBox {
    const char* Text;
    const char* Caption;
    int Flags;
};

void ExpectGameOverBoxes(const std::vector<TShownBox>& Boxes, const std::string& FinalScore)
{
    const TGameOverBox Expected[] = {
        {"The aliens have destroyed you!", "Destroyed!", MB_OK},
        {"", "Final score", MB_OK},
        {"Play again?", "Play again?", MB_YESNO},
    };
    ASSERT_EQ(Boxes.size(), 3u);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Boxes[I].Text, I == 1 ? "You shot down a total of " + FinalScore + " ships!" : Expected[I].Text);
        EXPECT_EQ(Boxes[I].Caption, Expected[I].Caption);
        EXPECT_EQ(Boxes[I].Flags, Expected[I].Flags);
    }
}

}  // namespace

using GameOver = HeadlessGame;

TEST_F(GameOver, AnUntouchedGameEndsByItself)
{
    Backend.Answers = {IDOK, IDOK, IDYES};
    int Ticks = 0;
    while (Backend.Boxes.empty() && Ticks < 100000) {
        Tick();
        ++Ticks;
    }
    // 45 crossings of 180 steps, one step per system tick: 126.6 s of play.
    EXPECT_EQ(Ticks, 8100);
    EXPECT_EQ(App.GameClock(), 126562);
    ExpectGameOverBoxes(Backend.Boxes, "0");
}

TEST_F(GameOver, TheGameIsPausedAndResetWhileTheBoxesAreUp)
{
    TImage* Alien = Form->Image1;
    Alien->Left = 500;
    Alien->Tag = -1;
    Alien->Width = 54;
    Alien->Height = 18;
    Alien->Top = Form->Image2->Top - 18 + 4;  // past the player's height, far to the side
    Game.AlienInterval = A / 8;
    Game.NextAlienInterval = ThirdShip;
    Game.Score = 1;
    std::vector<TImage*> Shots{AddShot(800, 300), AddShot(800, 380)};

    Backend.Answers = {IDOK, IDOK, IDYES};
    Backend.WhileBoxIsUp = [&](const TShownBox&) {
        EXPECT_TRUE(Game.Paused);
        EXPECT_EQ(Alien->Left, 0);
        EXPECT_EQ(Alien->Top, 0);
        EXPECT_EQ(Alien->Tag, 1);
        EXPECT_EQ(Alien->Width, 130);
        EXPECT_EQ(Alien->Height, 27);
        EXPECT_EQ(Game.AlienInterval, A);
        EXPECT_EQ(Game.NextAlienInterval, A);
        EXPECT_EQ(Game.ShotHead, nullptr);
        for (TImage* Shot : Shots)
            EXPECT_FALSE(OnWindow(Shot));
        // The timer goes on ticking inside a box: it only shows the score.
        AdvanceClock(500);
        App.HandleTimer(Form->Timer1);
        EXPECT_EQ(Alien->Left, 0);
        EXPECT_EQ(Form->Caption(), "Score: 1");
    };
    TickAfter(16);
    ExpectGameOverBoxes(Backend.Boxes, "1");
}

TEST_F(GameOver, YesStartsANewGameWhereThePlayerStands)
{
    for (int I = 0; I < 3; ++I)
        Press(VK_RIGHT);
    Game.Score = 2;
    Form->Image1->Top = 443;  // its lower edge at the player's height
    Backend.Answers = {IDOK, IDOK, IDYES};
    TickAfter(16);
    ExpectGameOverBoxes(Backend.Boxes, "2");

    EXPECT_FALSE(Game.Paused);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Form->Image2->Left, 30);
    TickAfter(16);
    EXPECT_EQ(Form->Caption(), "Score: 0");
    EXPECT_EQ(Form->Image1->Left, 4);
    EXPECT_EQ(Form->Image1->Top, 0);
}

TEST_F(GameOver, NoEndsTheProcessWithNothingMore)
{
    Form->Image1->Top = 443;
    Backend.Answers = {IDOK, IDOK, IDNO};
    int Status = -1;
    try {
        Tick();
    } catch (const EProcessEnd& End) {
        Status = End.Status;
    }
    EXPECT_EQ(Status, 0);
    ExpectGameOverBoxes(Backend.Boxes, "0");
}

TEST_F(GameOver, AnAlienStillAboveThePlayerPlaysOn)
{
    Form->Image1->Top = 442;  // lower edge one pixel above the player's top
    Form->Image1->Left = 300;
    TickAfter(16);
    EXPECT_TRUE(Backend.Boxes.empty());
    EXPECT_FALSE(Game.Paused);
}
