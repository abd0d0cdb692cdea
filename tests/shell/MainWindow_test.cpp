// The main window: its layout, start-up, the timer, and the exit question.

#include "tests/headless/HeadlessGame.h"
#include "tests/ClientSize.h"

using MainWindow = HeadlessGame;

// Everything here is read before any tick has run, so these are the values the form is built with.
// The later tests start from the same state.
TEST_F(MainWindow, IsLaidOutAsDesigned)
{
    EXPECT_EQ(Form->ClientWidth, GameClientWidth);
    EXPECT_EQ(Form->ClientHeight, GameClientHeight);
    // The outer size, held apart from the client size above; the centring at start-up works out
    // from these two numbers.
    EXPECT_EQ(Form->Width(), 862);
    EXPECT_EQ(Form->Height(), 599);
    EXPECT_EQ(Form->BorderStyle, bsSingle);
    EXPECT_EQ(Form->BorderIcons, biSystemMenu);
    EXPECT_EQ(Form->Caption(), "Form1");  // until the first tick
    EXPECT_EQ(App.MainForm, Form);

    struct Sprite {
        const TImage* Image;
        int Width, Height;
        bool Stretch, Visible;
    };
    // Listed in the order the form holds its controls, since the loop below compares the two by
    // index.
    const Sprite Sprites[] = {
        {Form->Image1, 130, 27, true, true},
        {Form->Image2, 51, 94, true, true},
        {Form->Image3, 9, 15, false, false},
    };
    // Stops the test here if the count differs, because the loop indexes Controls() up to 2.
    ASSERT_EQ(Form->Controls().size(), 3u);
    for (int I = 0; I < 3; ++I) {
        const Sprite& S = Sprites[I];
        SCOPED_TRACE(testing::Message() << "Image" << I + 1);
        EXPECT_EQ(Form->Controls()[I], S.Image) << "drawing order";
        EXPECT_EQ(S.Image->Width, S.Width);
        EXPECT_EQ(S.Image->Height, S.Height);
        // Picture and control have the same size, so Stretch scales nothing in this layout.
        EXPECT_EQ(S.Image->Picture.Width(), S.Width);
        EXPECT_EQ(S.Image->Picture.Height(), S.Height);
        EXPECT_EQ(S.Image->Stretch, S.Stretch);
        EXPECT_EQ(S.Image->Visible, S.Visible);
        EXPECT_TRUE(S.Image->Transparent);
    }
    EXPECT_TRUE(Form->Image3->AutoSize());
    EXPECT_EQ(Form->Timer1->Interval, 1u);
    EXPECT_TRUE(Form->Timer1->Enabled);
}

TEST_F(MainWindow, StartUpCentresTheWindowAndPlacesTheShips)
{
    // The fixture's screen is 1920 x 1080.
    EXPECT_EQ(Form->Left, 529);
    // The window is 862 x 599: (1920 - 862) / 2 = 529 across, and (1080 - 599) / 2 = 240.5 down,
    // expected as 241.
    EXPECT_EQ(Form->Top, 241);
    EXPECT_EQ(Form->Image1->Left, 0);
    EXPECT_EQ(Form->Image1->Top, 0);
    EXPECT_EQ(Form->Image1->Tag, 1);
    EXPECT_EQ(Form->Image2->Left, 0);
    EXPECT_EQ(Form->Image2->Top, 470);
    EXPECT_FALSE(Game.Paused);
}

TEST_F(MainWindow, TheTimerAndTheIdleEventBothRunTheTick)
{
    // The test moves the clock by hand; a tick after 16 ms takes Image1 4 pixels to the right,
    // whichever of the two calls runs it.
    AdvanceClock(16);
    App.HandleTimer(Form->Timer1);
    EXPECT_EQ(Form->Caption(), "Score: 0");
    EXPECT_EQ(Form->Image1->Left, 4);

    AdvanceClock(16);
    App.HandleIdle();
    EXPECT_EQ(Form->Image1->Left, 8);
    App.HandleIdle();  // the clock has not moved on: nothing to do
    EXPECT_EQ(Form->Image1->Left, 8);
}

TEST_F(MainWindow, TheExitQuestion)
{
    struct Case {
        int Answer;
        bool Closes;
    };
    // Yes last: it ends the application.
    for (const Case& C : {Case{IDNO, false}, Case{IDCLOSED, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(testing::Message() << "answer " << C.Answer);
        // The backend keeps the boxes it has shown, so without this the count of one below would
        // fail from the second answer on.
        Backend.Boxes.clear();
        Backend.Answers = {C.Answer};
        // Called while the box is up, the one moment at which the pause can be seen: it is over
        // when HandleCloseRequest returns.
        Backend.WhileBoxIsUp = [&](const TShownBox&) { EXPECT_TRUE(Game.Paused); };
        App.HandleCloseRequest();
        ASSERT_EQ(Backend.Boxes.size(), 1u);
        EXPECT_EQ(Backend.Boxes[0].Text, "Are you SURE you want to exit?");
        EXPECT_EQ(Backend.Boxes[0].Caption, "Exit?");
        EXPECT_EQ(Backend.Boxes[0].Flags, MB_YESNO);
        EXPECT_EQ(App.Terminated(), C.Closes);
        EXPECT_FALSE(Game.Paused) << "resumed after either answer";
    }
}

TEST_F(MainWindow, NoResumesWithoutTheAlienJumping)
{
    Tick();
    Tick();
    EXPECT_EQ(Form->Image1->Left, 8);
    Backend.Answers = {IDNO};
    // At 4 pixels per 16 ms, counting these 5000 ms as play would carry the alien some 312 steps
    // instead of one.
    Backend.WhileBoxIsUp = [&](const TShownBox&) { AdvanceClock(5000); };  // the player thinks
    App.HandleCloseRequest();
    TickAfter(16);
    EXPECT_EQ(Form->Image1->Left, 12) << "one step, not the 5 s that passed";
}

TEST_F(MainWindow, ACloseRequestWhilePausedIsRefusedWithoutAQuestion)
{
    // A second close request while the exit question is up.
    Backend.Answers = {IDNO};
    // The inner request comes from within the outer one. If it asked too, a second box would be
    // recorded.
    Backend.WhileBoxIsUp = [&](const TShownBox&) { App.HandleCloseRequest(); };
    App.HandleCloseRequest();
    EXPECT_EQ(Backend.Boxes.size(), 1u);
    EXPECT_FALSE(App.Terminated());

    // One while the end-of-game boxes are up.
    Backend.Boxes.clear();
    // WhileBoxIsUp is still set, so each of these three boxes also gets a close request, and none
    // may add a fourth box.
    Backend.Answers = {IDOK, IDOK, IDYES};
    // Image1 is 27 high, so a top of 443 puts its lower edge at 443 + 27 = 470, the top of Image2;
    // the next tick then ends the game.
    Form->Image1->Top = 443;
    TickAfter(16);
    EXPECT_EQ(Backend.Boxes.size(), 3u);
    EXPECT_FALSE(App.Terminated());
}
