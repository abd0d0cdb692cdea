// Start-up: the window as a new player first sees it, and a start that fails.
// Written once for the SDL build and the Windows one under wine: each
// program brings its fixture GameWindow.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Assets.h"
#include "GameWindow.h"
// After gtest: Xlib defines None and Bool, names gtest uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "platform/Icon.h"
#include "tests/Expected.h"

TEST_F(GameWindow, TheWindowOpensCentredAtItsSize)
{
    // Reached within the fixture's patience by SetUp.
    EXPECT_EQ(Main.Width, GameClientWidth);
    EXPECT_EQ(Main.Height, GameClientHeight);
    // Centred as the window centres itself, by its outer size (a frame and a
    // title bar round it); the client area lies inside it.
    EXPECT_EQ(Main.Left, Desktop.ScreenWidth() / 2 - GameOuterWidth / 2 + GameFrame);
    EXPECT_EQ(Main.Top, Desktop.ScreenHeight() / 2 - GameOuterHeight / 2 + GameFrame + GameCaption);

    const TShot Shot = Shoot();
    Keep(Shot, "game");
    ExpectTheOpeningScene(Shot);
}

TEST_F(GameWindow, TheWindowIsFixedInSizeWithTheCloseButtonOnly)
{
    const std::string Hints = Desktop.Property(Main, "WM_NORMAL_HINTS");
    const std::string Size = std::to_string(GameClientWidth) + " by " + std::to_string(GameClientHeight);
    EXPECT_NE(Hints.find("program specified minimum size: " + Size), std::string::npos) << Hints;
    EXPECT_NE(Hints.find("program specified maximum size: " + Size), std::string::npos) << Hints;
    // The form's BorderIcons: the system menu with its close button only.
    EXPECT_EQ(Desktop.Property(Main, "_MOTIF_WM_HINTS"), CloseButtonOnly);
}

namespace {

TIcon GamesIcon()
{
    TIcon Icon;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);
    return Icon;
}

}  // namespace

// The window's icon is the program's own: among the sizes handed to the
// desktop, the one of its size shows its pixels where it is opaque.
TEST_F(GameWindow, TheWindowCarriesTheGamesIcon)
{
    const TIcon Icon = GamesIcon();
    const std::vector<unsigned long> Shown = Desktop.IconNumbers(Main);
    bool Found = false;
    for (std::size_t At = 0; At + 2 <= Shown.size() && !Found; At += 2 + Shown[At] * Shown[At + 1]) {
        if (Shown[At] != static_cast<unsigned long>(Icon.Width) ||
            Shown[At + 1] != static_cast<unsigned long>(Icon.Height) || At + 2 + Icon.Pixels.size() > Shown.size())
            continue;
        Found = true;
        for (std::size_t I = 0; I < Icon.Pixels.size() && Found; ++I) {
            const std::uint32_t Want = Icon.Pixels[I], Got = static_cast<std::uint32_t>(Shown[At + 2 + I]);
            Found = (Want >> 24) == 0 ? (Got >> 24) == 0 : Got == Want;
        }
    }
    EXPECT_TRUE(Found) << "the window does not carry the game's icon (" << Shown.size() << " numbers)";
}

// The icon is handed over as it is, at its one size, every pixel the same.
TEST_F(GameWindow, TheWindowCarriesTheGamesIconAtItsOneSize)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::IconAtOneSize);
    const TIcon Icon = GamesIcon();
    const std::vector<unsigned long> Shown = Desktop.IconNumbers(Main);
    ASSERT_EQ(Shown.size(), 2 + Icon.Pixels.size()) << "the window carries no icon, or another one";
    EXPECT_EQ(Shown[0], static_cast<unsigned long>(Icon.Width));
    EXPECT_EQ(Shown[1], static_cast<unsigned long>(Icon.Height));
    EXPECT_TRUE(std::equal(Icon.Pixels.begin(), Icon.Pixels.end(), Shown.begin() + 2)) << "the icon's pixels differ";
}

// The game started by the case itself, on the fixture's desktop.
class StartUp : public GameWindow {
protected:
    StartUp() = default;
    explicit StartUp(const TDesktopSetup& Setup) : GameWindow(Setup) {}
    void SetUp() override {}
};
using StartUpFailure = StartUp;

// The window shows the form's colour from the moment it is mapped, before
// its first frame is drawn in it: not what was on the screen under it.
TEST_F(StartUp, TheWindowShowsTheBackgroundFromTheMomentItIsMapped)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::ColouredAtMap);
    Display* D = XOpenDisplay(Desktop.Name().c_str());
    ASSERT_NE(D, nullptr);
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);
    TGameProcess Game(Environment());
    // Waiting on the connection itself, not polling: the grab must follow the map at once.
    Window Mapped = 0;
    const auto From = TClock::now();
    while (Mapped == 0 && SecondsSince(From) < WindowPatience()) {
        if (XPending(D) == 0) {
            pollfd Connection{ConnectionNumber(D), POLLIN, 0};
            poll(&Connection, 1, 100);
            continue;
        }
        XEvent E;
        XNextEvent(D, &E);
        if (E.type == MapNotify && E.xmap.event == DefaultRootWindow(D))
            Mapped = E.xmap.window;
    }
    ASSERT_NE(Mapped, 0u) << "no window mapped; standard error: " << Game.StandardError();
    XImage* Image = XGetImage(D, Mapped, 0, 0, GameClientWidth, GameClientHeight, AllPlanes, ZPixmap);
    ASSERT_NE(Image, nullptr);
    int Coloured = 0;
    for (int Y = 0; Y < GameClientHeight; ++Y)
        for (int X = 0; X < GameClientWidth; ++X)
            Coloured += (XGetPixel(Image, X, Y) & 0xFFFFFF) == Background;
    XDestroyImage(Image);
    XCloseDisplay(D);
    // The whole window, or the first frame in it: all but the sprites.
    EXPECT_GT(Coloured, GameClientWidth * GameClientHeight * 9 / 10);
    // Ended as a player's system ends it (checked for itself in ASignal).
    if (Lacks(TNeeds::PosixSignals).empty()) {
        Game.Signal(SIGTERM);
        EXPECT_EQ(Game.WaitForExit(Patience), 0);
    }
}

namespace {

int Lines(const std::string& Text)
{
    return static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

}  // namespace

TEST_F(StartUpFailure, WithoutADisplayItSaysWhyAndFails)
{
    // A server is up, but the game is not told of it: nothing may show there either.
    TGameProcess Game(NoDisplay());
    const auto Ended = Game.WaitForExit(WindowPatience());
    ASSERT_TRUE(Ended) << "still running " << WindowPatience() << " s after a start without a display";
    EXPECT_EQ(*Ended, 1);
    const std::string Error = Game.StandardError();
    EXPECT_EQ(Lines(Error), 1) << Error;
    EXPECT_NE(Error.find(NoDisplaySays()), std::string::npos) << Error;
    EXPECT_TRUE(LeftOnScreen().empty());
}

// The box is answered, or a signal ends the game while it is up: either way
// with the failure.
class AFailedStart : public StartUp, public ::testing::WithParamInterface<bool> {
protected:
    // The X display is there for the box, even with no fonts but those built
    // into the server.
    AFailedStart() : StartUp(TDesktopSetup{TManager::Bare, 1280, 1024, "", TServerFonts::BuiltInsOnly}) {}
};

TEST_P(AFailedStart, WhereThereIsADisplayTheErrorBoxSaysWhyToo)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::VideoDriverPick);
    if (GetParam())
        SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::PosixSignals);
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::BoxTextRead);
    // The player asks for Wayland where no compositor runs.
    char Runtime[] = "/tmp/zarnok-e2e-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(Runtime), nullptr);
    auto With = Environment();
    With["SDL_VIDEODRIVER"] = "wayland";
    With["XDG_RUNTIME_DIR"] = Runtime;
    TGameProcess Game(With);
    const auto Box = Desktop.WaitForWindow("Zarnok by Quillet", Patience);
    ASSERT_TRUE(Box) << "no error box; standard error: " << Game.StandardError();
    const std::string Error = Game.StandardError();
    ASSERT_EQ(Lines(Error), 1) << Error;
    ASSERT_EQ(Error.rfind("zarnok: ", 0), 0u) << Error;
    const std::string Message = Error.substr(8, Error.size() - 9);
    EXPECT_EQ(Message.back(), '.');
    EXPECT_TRUE(BoxShows(*Box, Message)) << Message;
    // The error icon: a red disc, its cross white, at the left of the text.
    const TShot Shot = Desktop.Screenshot();
    const TBounds Red = FindColour(Shot, 0xE81123, Box->Left, Box->Top, Box->Left + 50, Box->Top + Box->Height - 1);
    ASSERT_TRUE(Red.Found) << "no error icon";
    EXPECT_EQ(Red.Right - Red.Left, Red.Bottom - Red.Top);
    EXPECT_EQ(Shot.Pixel((Red.Left + Red.Right) / 2, (Red.Top + Red.Bottom) / 2), 0xFFFFFFu);
    // Centred on the screen, since there is no game window to centre it on.
    EXPECT_NEAR(Box->Left + Box->Width / 2.0, Desktop.ScreenWidth() / 2.0, 1.0);
    EXPECT_NEAR(Box->Top + Box->Height / 2.0, Desktop.ScreenHeight() / 2.0, 1.0);
    // What does not happen: a busy machine can only make it later.
    EXPECT_FALSE(Game.WaitForExit(0.3)) << "gone before the player could read why";
    EXPECT_EQ(Desktop.Property(*Box, "_MOTIF_WM_HINTS"), CloseButtonOnly);

    const auto Answered = TClock::now();
    if (GetParam())
        Game.Signal(SIGTERM);
    else
        Desktop.Key(*Box, "Return");
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running";
    if (GetParam()) {
        EXPECT_LT(SecondsSince(Answered), SignalFallback) << "ended by the fallback: the game was stuck on its way out";
    }
    EXPECT_EQ(*Ended, 1) << "the failure was reported as success";
    EXPECT_TRUE(WaitUntil([&] { return LeftOnScreen().empty(); }, Patience));
    rmdir(Runtime);
}

INSTANTIATE_TEST_SUITE_P(StartUpFailure, AFailedStart, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "EndedBySigterm" : "Answered"; });
