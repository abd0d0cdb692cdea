// The game under real window managers: where its frame lands, its boxes
// answered from the keyboard and the mouse, a desktop that never finds it
// unresponsive, and a box dragged over it. Keys go to the window with the
// focus, as a keyboard's do.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "GameOnScreen.h"
#include "tests/Expected.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

// The box's row of 75 x 23 buttons is centred near its bottom: "No" is the
// second, 6 px right of "Yes".
void ClickNo(const TDesktop& Desktop, const TWindow& Box)
{
    Desktop.Click(Box.Left + Box.Width / 2 + 3 + 37, Box.Top + Box.Height - 23);
}

struct TAnswer {
    const char* Name;
    const char* Keys;  // nothing: a click on "No"
};

}  // namespace

// The game under a window manager, and what a player sees of it there.
class OnAManagersDesktop : public GameOnScreen {
protected:
    using GameOnScreen::GameOnScreen;

    // Where the game's window is now that the manager has framed it, given
    // it the focus and shows its picture: a compositing manager (xfwm4) puts
    // the picture on the screen a moment after the frame, and a first shot
    // taken before it had no ship in it.
    TWindow Settled()
    {
        WaitUntil([&] {
            const auto W = Desktop.Find("Score: 0");
            if (!W || Desktop.Frame(*W).Width <= W->Width || Desktop.FocusedTitle() != "Score: 0")
                return false;
            Main = *W;
            return Player(Shoot()).Found;
        }, Patience);
        return Main;
    }

    bool Moving()
    {
        const TBounds A = Alien(Shoot());
        Sleep(0.2);
        const TBounds B = Alien(Shoot());
        return A.Found && B.Found && (A.Left != B.Left || A.Top != B.Top);
    }

    // The game stands still behind its box: once two shots a moment apart
    // agree (a compositing manager, or a busy machine, may still show a frame
    // drawn before the box came up), it stays still for a second. A game that
    // goes on behind the box never agrees, or moves in that second.
    bool StandsStill()
    {
        if (!WaitUntil([&] { return !Moving(); }, Patience))
            return false;
        const TBounds Stood = Alien(Last);
        Sleep(1.0);
        const TBounds Now = Alien(Shoot());
        return Stood.Found && Now.Found && Stood.Left == Now.Left && Stood.Top == Now.Top;
    }

    // Escape to the focused window: the exit question over the game, with the focus.
    std::optional<TWindow> AskToExit()
    {
        const auto Pressed = TClock::now();
        Desktop.Key("Escape");
        auto Box = Desktop.WaitForWindow("Exit?", Patience);
        if (!Box)
            return Box;
        std::printf("%s: \"Exit?\" mapped %.0f ms after Escape\n", NameOf(Desktop.Manager()).c_str(),
                    SecondsSince(Pressed) * 1000);
        EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Exit?"; }, Patience)) << Desktop.FocusedTitle();
        Box = Desktop.Find("Exit?");
        const TWindow Frame = Desktop.Frame(Main);
        const int X = Box->Left + Box->Width / 2, Y = Box->Top + Box->Height / 2;
        EXPECT_TRUE(X >= Frame.Left && X < Frame.Left + Frame.Width && Y >= Frame.Top && Y < Frame.Top + Frame.Height)
            << "the box is not over the game";
        return Box;
    }
};

class UnderAManager : public OnAManagersDesktop, public ::testing::WithParamInterface<TManager> {
protected:
    UnderAManager() : OnAManagersDesktop(TDesktopSetup{GetParam(), 1280, 1024, ""}) {}
};

TEST_P(UnderAManager, TheFrameIsCentredAndTheKeysReachTheGame)
{
    Main = Settled();
    const TWindow Frame = Desktop.Frame(Main);
    ASSERT_GT(Frame.Height, Main.Height) << "no frame drawn";
    const double DX = Frame.Left + Frame.Width / 2.0 - Desktop.ScreenWidth() / 2.0;
    const double DY = Frame.Top + Frame.Height / 2.0 - Desktop.ScreenHeight() / 2.0;
    std::printf("%s: frame %dx%d+%d+%d, its centre %+.1f, %+.1f px from the screen's\n", NameOf(GetParam()).c_str(),
                Frame.Width, Frame.Height, Frame.Left, Frame.Top, DX, DY);
    EXPECT_LE(std::abs(DX), 3.0);
    EXPECT_LE(std::abs(DY), 3.0);
    EXPECT_EQ(Main.Width, GameClientWidth);
    EXPECT_EQ(Main.Height, GameClientHeight);

    // Under mutter a key now and then does not reach the game (about 1 in 5
    // here, also after the start): one not there within a second is pressed
    // again, up to three times, and the presses taken for lost are counted
    // for a person to see. On a busy machine one taken for lost may only
    // have been late: each press that arrives moves the ship 10 px, and no
    // more arrive than were sent.
    int Lost = 0;
    for (int Step = 1; Step <= 3; ++Step) {
        const int Before = Player(Shoot()).Left;
        int Sent = 0;
        for (; Sent < 3 && Player(Last).Left == Before; ++Sent) {
            Lost += Sent > 0;
            Desktop.Key("Right");
            WaitUntil([&] { return Player(Shoot()).Left != Before; }, Sent < 2 ? 1.0 : Patience);
        }
        const int Moved = Player(Last).Left - Before;
        ASSERT_GT(Moved, 0) << "Right does not reach the game";
        EXPECT_EQ(Moved % 10, 0) << "a press of Right moved the ship " << Moved << " px";
        EXPECT_LE(Moved, 10 * Sent) << "the ship moved further than " << Sent << " presses of Right take it";
    }
    std::printf("%s: %d presses of Right lost\n", NameOf(GetParam()).c_str(), Lost);
    ASSERT_TRUE(AskToExit());
    Desktop.Key("Return");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
}

// Each way of saying No resumes the game; Return and Y end it.
TEST_P(UnderAManager, TheExitQuestionIsAnsweredFromTheKeyboardAndTheMouse)
{
    Main = Settled();
    static const TAnswer Resume[] = {{"Escape", "Escape"}, {"N", "n"}, {"Tab Return", "Tab Return"}, {"a click on No", ""}};
    for (const TAnswer& Answer : Resume) {
        SCOPED_TRACE(Answer.Name);
        const auto Box = AskToExit();
        ASSERT_TRUE(Box) << Game->StandardError();
        if (Answer.Name == Resume[0].Name)
            Keep(Shoot(), "exit-" + NameOf(GetParam()));
        EXPECT_TRUE(StandsStill()) << "the game goes on behind the box";
        if (*Answer.Keys != '\0')
            Desktop.Key(Answer.Keys);
        else
            ClickNo(Desktop, *Box);
        ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
        EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Score: 0"; }, Patience)) << Desktop.FocusedTitle();
        EXPECT_TRUE(WaitUntil([&] { return Moving(); }, Patience)) << "not resumed";
        EXPECT_FALSE(Game->WaitForExit(0));
    }
    for (const char* Yes : {"Return", "y"}) {
        SCOPED_TRACE(Yes);
        if (Yes != std::string("Return")) {  // a new game for the second answer
            Start();
            Main = Settled();
        }
        ASSERT_TRUE(AskToExit());
        Desktop.Key(Yes);
        const auto Ended = Game->WaitForExit(Patience);
        ASSERT_TRUE(Ended) << "still running after Yes";
        EXPECT_EQ(*Ended, 0) << Game->StandardError();
    }
}

// Closing the game and clicking on it while the box is up: the manager never
// finds it unresponsive (openbox would retitle it "[Not Responding]", xfwm4
// and mutter put up a window of their own).
TEST_P(UnderAManager, WhileABoxIsUpTheDesktopNeverFindsTheGameUnresponsive)
{
    Main = Settled();
    ASSERT_TRUE(AskToExit()) << Game->StandardError();
    std::set<unsigned long> Known;
    for (const TWindow& W : Desktop.Windows())
        Known.insert(W.Id);
    Desktop.RequestClose(Main);
    Desktop.Click(Main.Left + 100, Main.Top + 100);
    const auto Start = TClock::now();
    while (SecondsSince(Start) < 15.0) {
        for (const TWindow& W : Desktop.Windows()) {
            if (W.Id == Main.Id)
                ASSERT_EQ(W.Title, "Score: 0");
            else
                ASSERT_TRUE(Known.count(W.Id)) << "a window came up: \"" << W.Title << "\"";
        }
        if (SecondsSince(Start) < 10.0 && SecondsSince(Start) > 5.0)
            Desktop.Click(Main.Left + 700, Main.Top + 400);
        Sleep(0.5);
    }
    EXPECT_EQ(Desktop.Property(Main, "WM_NAME"), "\"Score: 0\"");
    // The clicks left the focus with the box, and the close request, made
    // while the box was up, came to nothing.
    EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Exit?"; }, Patience)) << Desktop.FocusedTitle();
    Desktop.Key("n");
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
    EXPECT_FALSE(Game->WaitForExit(0.5));
}

// On a manager that does not composite, a box moved over the game leaves
// holes for the game to fill: it does, pixel for pixel.
TEST_P(UnderAManager, ABoxMovedOverTheGameLeavesItsPictureIntact)
{
    Main = Settled();
    const auto Box = AskToExit();
    ASSERT_TRUE(Box) << Game->StandardError();
    // Pixels of the game's area that differ between two shots.
    const auto Differing = [&](const TShot& A, const TShot& B) {
        int N = 0;
        for (int Y = 0; Y < Main.Height; ++Y)
            for (int X = 0; X < Main.Width; ++X)
                N += A.Pixel(Main.Left + X, Main.Top + Y) != B.Pixel(Main.Left + X, Main.Top + Y);
        return N;
    };
    Desktop.Move(*Box, 0, 0);
    // The game stands still while the box is up: once two shots a moment
    // apart agree, a loaded machine has drawn again the hole the box left.
    // A game that never draws again still fails below: the moves over it
    // leave holes elsewhere, where Before shows the game.
    TShot Before = Shoot();
    ASSERT_TRUE(WaitUntil(
        [&] {
            Sleep(0.2);
            const TShot Earlier = Before;
            Before = Shoot();
            return Differing(Earlier, Before) == 0;
        },
        Patience))
        << "the game's window does not settle with the box off it";
    for (const auto& To : {std::pair<int, int>{Main.Left + 300, Main.Top + 250}, {Main.Left - 50, Main.Top - 30},
                           {Main.Left + 700, Main.Top + 520}, {Main.Left + 20, Main.Top + 460}}) {
        Desktop.Move(*Box, To.first, To.second);
        Sleep(0.3);
    }
    Desktop.Move(*Box, 0, 0);
    ASSERT_TRUE(Alien(Before).Found && Player(Before).Found) << "the game is not on screen";
    // A busy machine may take a while to draw it again; what is never drawn
    // again stays wrong.
    TShot After;
    int Wrong = 0;
    WaitUntil(
        [&] {
            After = Shoot();
            Wrong = Differing(Before, After);
            return Wrong == 0;
        },
        Patience);
    if (Wrong != 0)
        Keep(After, "box-trail-" + NameOf(GetParam()));
    EXPECT_EQ(Wrong, 0) << "pixels of the game not drawn again";
    Desktop.Key("n");
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience));
}

// A manager that composites (xfwm4) shows the game's picture on its own
// schedule, later by an amount that changes from picture to picture.
TEST_P(UnderAManager, TheAlienCrossesAtTheOriginalPace)
{
    Main = Settled();
    ExpectTheAlienAtTheOriginalPace();
}

INSTANTIATE_TEST_SUITE_P(Desktops, UnderAManager,
                         ::testing::Values(TManager::Openbox, TManager::Mutter, TManager::Xfwm4),
                         [](const auto& Info) { return NameOf(Info.param); });

// Untouched for two minutes, the game ends by itself and puts its three boxes
// up one after the other; under one manager only, for the time it takes.
using AnUntouchedGameUnderAManager = UnderAManager;

TEST_P(AnUntouchedGameUnderAManager, EndsWithItsThreeBoxes)
{
    Main = Settled();
    const auto Destroyed = Desktop.WaitForWindow("Destroyed!", 240.0);
    Shoot();
    ASSERT_TRUE(Destroyed) << "the game did not end; standard error: " << Game->StandardError();
    EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Destroyed!"; }, Patience));
    Desktop.Key("Return");
    const auto Score = Desktop.WaitForWindow("Final score", Patience);
    ASSERT_TRUE(Score);
    Sleep(0.3);
    Keep(Shoot(), "final-score-" + NameOf(GetParam()));
    EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Final score"; }, Patience));
    Desktop.Key("space");
    ASSERT_TRUE(Desktop.WaitForWindow("Play again?", Patience));
    EXPECT_TRUE(WaitUntil([&] { return Desktop.FocusedTitle() == "Play again?"; }, Patience));
    Desktop.Key("n");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended);
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
}

INSTANTIATE_TEST_SUITE_P(Desktops, AnUntouchedGameUnderAManager, ::testing::Values(TManager::Openbox),
                         [](const auto& Info) { return NameOf(Info.param); });

// The exit question in the player's language under openbox, at the
// desktop's scale: Yes, the button with the focus (its black frame the
// longest black line of the box), on the left, or on the right where the
// language is written right to left. Its screenshots are kept for a person
// to look at the captions and their letters.
struct TLanguageShot {
    const char* Name;
    const char* Language;   // LANGUAGE, as the desktop sets it
    const char* Resources;  // the desktop's scale
    int ScreenWidth, ScreenHeight;
    bool Mirrored;
};

void PrintTo(const TLanguageShot& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TheExitQuestionInALanguage : public OnAManagersDesktop, public ::testing::WithParamInterface<TLanguageShot> {
protected:
    TheExitQuestionInALanguage()
        : OnAManagersDesktop(
              TDesktopSetup{TManager::Openbox, GetParam().ScreenWidth, GetParam().ScreenHeight, GetParam().Resources})
    {
    }

    std::map<std::string, std::string> Environment() const override
    {
        std::map<std::string, std::string> Set = OnAManagersDesktop::Environment();
        for (const auto& [Name, Value] : InLanguage(TDesktopLanguage{GetParam().Language, nullptr}))
            Set[Name] = Value;
        return Set;
    }
};

namespace {

// Where the longest row of black pixels inside Box starts and ends.
struct TRun {
    int Left = 0, Length = 0;
};

TRun LongestBlackRun(const TShot& Shot, const TWindow& Box)
{
    TRun Longest;
    for (int Y = Box.Top; Y < Box.Top + Box.Height; ++Y)
        for (int X = Box.Left, From = X; X < Box.Left + Box.Width; ++X) {
            if (Shot.Pixel(X, Y) != 0x000000) {
                From = X + 1;
                continue;
            }
            if (X + 1 - From > Longest.Length)
                Longest = TRun{From, X + 1 - From};
        }
    return Longest;
}

}  // namespace

TEST_P(TheExitQuestionInALanguage, PutsYesWhereTheLanguageReadsFirst)
{
    const TLanguageShot& Case = GetParam();
    Main = Settled();
    const auto Box = AskToExit();
    ASSERT_TRUE(Box) << Game->StandardError();
    // The box drawn: its buttons' frames are there, a button's width long.
    TRun Yes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Yes = LongestBlackRun(Shoot(), *Box);
            return Yes.Length >= Box->Width / 5;
        },
        Patience))
        << "no button framed in black";
    Keep(Last, std::string("exit-openbox-") + Case.Name);
    const double Centre = Yes.Left + Yes.Length / 2.0, BoxCentre = Box->Left + Box->Width / 2.0;
    std::printf("%s: Yes %d px wide, its centre %+.0f px from the box's\n", Case.Name, Yes.Length, Centre - BoxCentre);
    EXPECT_EQ(Centre > BoxCentre, Case.Mirrored) << "Yes is on the wrong side";
    Desktop.Key("Return");
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    Openbox, TheExitQuestionInALanguage,
    ::testing::Values(TLanguageShot{"German", "de", "Xft.dpi: 96", 1280, 1024, false},
                      TLanguageShot{"Japanese", "ja", "Xft.dpi: 96", 1280, 1024, false},
                      TLanguageShot{"Arabic", "ar", "Xft.dpi: 96", 1280, 1024, true},
                      TLanguageShot{"Hebrew", "he", "Xft.dpi: 96", 1280, 1024, true},
                      TLanguageShot{"ArabicAtDpi144", "ar", "Xft.dpi: 144", 1920, 1200, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });
