// While a box is up: close requests must not bring a second one, and SIGTERM
// must end the game at once, box and all. Several games share one desktop so
// that the end-of-game boxes, two minutes into an untouched game, are reached
// once for all of them. The desktop's X server has no fonts but its built-in
// ones: the boxes need none of its fonts. A box that cannot be shown ends the
// game with a failure.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "BoxText.h"
#include "Faults.h"

namespace {

struct TRunningGame {
    std::unique_ptr<TGameProcess> Process;
    TWindow Main;
    pid_t Pid = 0;
};

class ManyGames : public ::testing::Test {
protected:
    // Orphans of the games come to the test, so that none can slip away unseen.
    void SetUp() override { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    void TearDown() override
    {
        Games.clear();
        ReapOrphans();
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    // One more game, its window up.
    TRunningGame& Start()
    {
        const std::vector<TWindow> Before = Desktop.Windows();
        auto Game = std::make_unique<TRunningGame>();
        Game->Process = std::make_unique<TGameProcess>(PlayerEnvironment(Desktop));
        std::vector<TWindow> New;
        WaitUntil(
            [&] {
                New = NewWindows(Desktop, Before, "Score: 0");
                return !New.empty() && Viewable(New.front());
            },
            Patience);
        if (New.empty())
            throw std::runtime_error("no new game window within " + std::to_string(int(Patience)) + " s: " +
                                     Game->Process->StandardError());
        Game->Main = New.front();
        Game->Pid = ProcessOf(Desktop, Game->Main);
        Games.push_back(std::move(Game));
        return *Games.back();
    }

    // Keys reach a game only through the focus, and the games' windows lie
    // one on another: the game is brought up and given the focus first.
    void Press(const TRunningGame& Game, const std::string& Keys) { PressOn(Game.Main, Keys); }
    void PressOn(const TWindow& W, const std::string& Keys)
    {
        const std::string Id = std::to_string(W.Id);
        Output("xdotool windowraise " + Id + " windowfocus " + Id);
        Desktop.Key(W, Keys);
    }

    static bool Viewable(const TWindow& W)
    {
        return Output("xwininfo -id " + std::to_string(W.Id)).find("IsViewable") != std::string::npos;
    }

    // Game's box with Caption once it is mapped.
    std::optional<TWindow> WaitForBox(const TRunningGame& Game, const std::string& Caption, double Seconds)
    {
        std::optional<TWindow> Box;
        WaitUntil(
            [&] {
                for (const TWindow& W : BoxesOf(Desktop, Game.Main))
                    if (W.Title == Caption && Viewable(W))
                        Box = W;
                return Box.has_value();
            },
            Seconds);
        return Box;
    }

    // The focus on one window for a whole second.
    bool FocusSettles()
    {
        unsigned long Held = 0;
        auto Since = TClock::now();
        return WaitUntil(
            [&] {
                const unsigned long Now = Desktop.Focus();
                if (Now != Held) {
                    Held = Now;
                    Since = TClock::now();
                }
                return SecondsSince(Since) >= 1.0;
            },
            Patience);
    }

    // Close requests in a burst: the box stays the only one.
    void ExpectCloseRefused(const TRunningGame& Game, const TWindow& Box)
    {
        for (int I = 0; I < 20; ++I)
            Desktop.RequestClose(Game.Main);
        Sleep(0.5);  // what does not happen: a busy machine can only make it later
        const std::vector<TWindow> Boxes = BoxesOf(Desktop, Game.Main);
        ASSERT_EQ(Boxes.size(), 1u) << "while \"" << Box.Title << "\" was up";
        EXPECT_EQ(Boxes.front().Id, Box.Id);
    }

    // The last box answered: it goes, and the refused close requests bring
    // no other in the second after.
    void ExpectNoMoreBoxes(const TRunningGame& Game)
    {
        ASSERT_TRUE(WaitUntil([&] { return BoxesOf(Desktop, Game.Main).empty(); }, Patience)) << "the box stays up";
        Sleep(1.0);
        EXPECT_TRUE(BoxesOf(Desktop, Game.Main).empty()) << "a refused close request asked again";
    }

    void ExpectTermEndsIt(TRunningGame& Game, const std::string& Moment)
    {
        SCOPED_TRACE("SIGTERM " + Moment);
        const auto Sent = TClock::now();
        Game.Process->Signal(SIGTERM);
        const auto Ended = Game.Process->WaitForExit(Patience);
        ASSERT_TRUE(Ended) << "still running " << Patience << " s after SIGTERM";
        EXPECT_LT(SecondsSince(Sent), SignalFallback) << "ended by the fallback: the game was stuck on its way out";
        EXPECT_EQ(*Ended, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                const auto Windows = Desktop.Windows();
                return std::none_of(Windows.begin(), Windows.end(), [&](const TWindow& W) { return W.Id == Game.Main.Id; }) &&
                       BoxesOf(Desktop, Game.Main).empty();
            },
            Patience))
            << "left on screen";
        ReapOrphans();
    }

    // Ended orphans that came to us; never a game, whose own status is its process's.
    void ReapOrphans()
    {
        for (pid_t Child : ChildrenOf(getpid())) {
            const bool AGame = std::any_of(Games.begin(), Games.end(), [&](const auto& G) { return G->Pid == Child; });
            if (!AGame && !Running(Child))
                waitpid(Child, nullptr, WNOHANG);
        }
    }

    TDesktop Desktop{TServerFonts::BuiltInsOnly};
    std::vector<std::unique_ptr<TRunningGame>> Games;
};

}  // namespace

TEST_F(ManyGames, CloseRequestsWhileABoxIsUpAreRefusedWithoutASecondBox)
{
    TRunningGame& Asking = Start();
    TRunningGame& Ending = Start();

    Press(Asking, "Escape");
    const auto Question = WaitForBox(Asking, "Exit?", Patience);
    ASSERT_TRUE(Question);
    EXPECT_TRUE(ShowsLine(Desktop, *Question, "Are you SURE you want to exit?"));
    ExpectCloseRefused(Asking, *Question);
    PressOn(*Question, "Escape");  // No
    ExpectNoMoreBoxes(Asking);
    EXPECT_FALSE(Asking.Process->WaitForExit(0.1));
    // Asked again, it stays paused behind its box: its own end, a second
    // later than the other's, would take the focus from the other's boxes.
    Press(Asking, "Escape");
    ASSERT_TRUE(WaitForBox(Asking, "Exit?", Patience));

    // The alien reaches the other game's ship in about two minutes.
    const std::pair<const char*, const char*> Boxes[] = {{"Destroyed!", "The aliens have destroyed you!"},
                                                         {"Final score", "You shot down a total of 0 ships!"},
                                                         {"Play again?", "Play again?"}};
    for (const auto& [Caption, Text] : Boxes) {
        const auto Box = WaitForBox(Ending, Caption, std::string(Caption) == "Destroyed!" ? 240.0 : Patience);
        ASSERT_TRUE(Box) << "no \"" << Caption << "\" box";
        EXPECT_TRUE(ShowsLine(Desktop, *Box, Text));
        ExpectCloseRefused(Ending, *Box);
        PressOn(*Box, "Return");
    }
    ExpectNoMoreBoxes(Ending);
    EXPECT_FALSE(Ending.Process->WaitForExit(0.1));
    EXPECT_FALSE(Asking.Process->WaitForExit(0.1));
}

TEST_F(ManyGames, SigtermEndsTheGameAtAnyMomentWithNothingLeft)
{
    TRunningGame& Playing = Start();
    TRunningGame& Asking = Start();
    TRunningGame& Destroyed = Start();
    TRunningGame& Scored = Start();
    TRunningGame& Again = Start();

    ExpectTermEndsIt(Playing, "while playing");
    Press(Asking, "Escape");
    ASSERT_TRUE(WaitForBox(Asking, "Exit?", Patience));
    ExpectTermEndsIt(Asking, "in \"Exit?\"");

    const auto Box = WaitForBox(Destroyed, "Destroyed!", 240.0);
    ASSERT_TRUE(Box) << "the game did not end";
    ExpectTermEndsIt(Destroyed, "in \"Destroyed!\"");

    // The two others ended with it; each answers its way to one more box.
    // Several games' boxes are up at once, each answered through the focus as
    // a player would answer it. A box takes the focus just after it is shown:
    // a key is sent only once the focus has stayed put, or it could go to a
    // box that took the focus meanwhile.
    std::vector<TWindow> Firsts;
    for (TRunningGame* Game : {&Scored, &Again}) {
        const auto First = WaitForBox(*Game, "Destroyed!", Patience);
        ASSERT_TRUE(First);
        Firsts.push_back(*First);
    }
    ASSERT_TRUE(FocusSettles());
    for (TRunningGame* Game : {&Scored, &Again}) {
        PressOn(Firsts[Game == &Scored ? 0 : 1], "Return");
        const auto Second = WaitForBox(*Game, "Final score", Patience);
        ASSERT_TRUE(Second);
        ASSERT_TRUE(WaitUntil([&] { return Desktop.Focus() == Second->Id; }, Patience)) << "the box took no focus";
        if (Game == &Again) {
            PressOn(*Second, "Return");
            ASSERT_TRUE(WaitForBox(*Game, "Play again?", Patience));
        }
    }
    ExpectTermEndsIt(Scored, "in \"Final score\"");
    ExpectTermEndsIt(Again, "in \"Play again?\"");
}

namespace {

// The exit question asked of a game that cannot show it: the game ends with a
// failure and one line on standard error that says why (with Word in it),
// leaving nothing on screen.
void ExpectTheQuestionEndsIt(TDesktop& Desktop, TGameProcess& Game, const std::string& Word)
{
    const auto Main = Desktop.WaitForWindow("Score: 0", Patience);
    ASSERT_TRUE(Main) << Game.StandardError();
    Desktop.Key(*Main, "Escape");
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "the game is still running without its box";
    EXPECT_EQ(*Ended, 1);
    const std::string Error = Game.StandardError();
    EXPECT_EQ(std::count(Error.begin(), Error.end(), '\n'), 1) << Error;
    EXPECT_NE(Error.find(Word), std::string::npos) << Error;
    EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, Patience));
}

}  // namespace

TEST(ABoxThatCannotBeShown, EndsTheGameWithOneLineAndAFailure)
{
    // Fonts configured away: the exit question has no font for its text.
    TDesktop Desktop;
    char Config[] = "/tmp/zarnok-no-fonts-XXXXXX.conf";
    const int File = mkstemps(Config, 5);
    ASSERT_GE(File, 0);
    const std::string Empty = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ASSERT_EQ(write(File, Empty.data(), Empty.size()), static_cast<ssize_t>(Empty.size()));
    close(File);
    {
        TGameProcess Game(With(Desktop, {{"FONTCONFIG_FILE", Config}}));
        ExpectTheQuestionEndsIt(Desktop, Game, "font");
    }
    unlink(Config);
}

TEST(ABoxThatCannotBeShown, WithoutItsTextLibrariesTheGamePlaysUntilTheFirstBoxEndsIt)
{
    // The boxes' text libraries are loaded for the first box, not at start.
    // One that cannot be loaded, an empty file of its name found first on
    // the loader's path, ends the game there, the library named.
    TDesktop Desktop;
    for (const std::string Library : {"libSDL2_ttf-2.0.so.0", "libfontconfig.so.1"}) {
        SCOPED_TRACE(Library);
        char Folder[] = "/tmp/zarnok-no-text-XXXXXX";
        ASSERT_NE(mkdtemp(Folder), nullptr);
        const std::string Broken = std::string(Folder) + "/" + Library;
        const int File = open(Broken.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(File, 0);
        close(File);
        {
            TGameProcess Game(With(Desktop, {{"LD_LIBRARY_PATH", Folder}}));
            ExpectTheQuestionEndsIt(Desktop, Game, Library);
        }
        unlink(Broken.c_str());
        rmdir(Folder);
    }
}
