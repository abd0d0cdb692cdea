// Start-up: the window as a new player first sees it, and a start that fails.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Assets.h"
#include "GameOnScreen.h"
// After gtest: Xlib defines None and Bool, names gtest uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "platform/Icon.h"
#include "tests/ClientSize.h"

TEST_F(GameOnScreen, TheWindowOpensCentredFixedInSizeWithItsIcon)
{
    // Reached within 2 s by SetUp.
    EXPECT_EQ(Main.Width, GameClientWidth);
    EXPECT_EQ(Main.Height, GameClientHeight);
    // Centred as the window centres itself, by its outer size 862 x 599 (a
    // 3 px frame and a 19 px title bar); SDL places the client area inside it.
    EXPECT_EQ(Main.Left, 1280 / 2 - 862 / 2 + 3);
    EXPECT_EQ(Main.Top, 1024 / 2 - 599 / 2 + 3 + 19);
    const std::string Hints = Desktop.Property(Main, "WM_NORMAL_HINTS");
    const std::string Size = std::to_string(GameClientWidth) + " by " + std::to_string(GameClientHeight);
    EXPECT_NE(Hints.find("program specified minimum size: " + Size), std::string::npos) << Hints;
    EXPECT_NE(Hints.find("program specified maximum size: " + Size), std::string::npos) << Hints;
    // The form's BorderIcons: the system menu with its close button only.
    EXPECT_EQ(Desktop.Property(Main, "_MOTIF_WM_HINTS"), CloseButtonOnly);

    TIcon Icon;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);
    const std::vector<unsigned long> Shown = Desktop.IconNumbers(Main);
    ASSERT_EQ(Shown.size(), 2 + Icon.Pixels.size()) << "the window carries no icon, or another one";
    EXPECT_EQ(Shown[0], static_cast<unsigned long>(Icon.Width));
    EXPECT_EQ(Shown[1], static_cast<unsigned long>(Icon.Height));
    EXPECT_TRUE(std::equal(Icon.Pixels.begin(), Icon.Pixels.end(), Shown.begin() + 2)) << "the icon's pixels differ";

    ExpectTheOpeningScene(Shoot());
}

// The window shows the form's colour from the moment it is mapped, before
// its first frame is drawn in it: not what was on the screen under it.
TEST(StartUp, TheWindowShowsTheBackgroundFromTheMomentItIsMapped)
{
    TDesktop Desktop;
    Display* D = XOpenDisplay(Desktop.Name().c_str());
    ASSERT_NE(D, nullptr);
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);
    TGameProcess Game(PlayerEnvironment(Desktop));
    // Waiting on the connection itself, not polling: the grab must follow the map at once.
    Window Mapped = 0;
    const auto From = TClock::now();
    while (Mapped == 0 && SecondsSince(From) < Patience) {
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
    Game.Signal(SIGTERM);
    EXPECT_EQ(Game.WaitForExit(Patience), 0);
}

namespace {

int Lines(const std::string& Text)
{
    return static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
}

}  // namespace

TEST(StartUpFailure, WithoutADisplayItSaysWhyAndFails)
{
    // A server is up, but the game is not told of it: nothing may show there either.
    TDesktop Desktop;
    TGameProcess Game({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after 2 s without a display";
    EXPECT_EQ(*Ended, 1);
    const std::string Error = Game.StandardError();
    EXPECT_EQ(Lines(Error), 1) << Error;
    EXPECT_NE(Error.find("display"), std::string::npos) << Error;
    EXPECT_TRUE(Desktop.Windows().empty());
}

// The box is answered, or a signal ends the game while it is up: either way
// with the failure.
class AFailedStart : public ::testing::TestWithParam<bool> {};

TEST_P(AFailedStart, WhereThereIsADisplayTheErrorBoxSaysWhyToo)
{
    // The player asks for Wayland where no compositor runs; the X display is
    // there for the box, even with no fonts but those built into the server.
    TDesktop Desktop(TServerFonts::BuiltInsOnly);
    char Runtime[] = "/tmp/zarnok-e2e-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(Runtime), nullptr);
    auto Environment = PlayerEnvironment(Desktop);
    Environment["SDL_VIDEODRIVER"] = "wayland";
    Environment["XDG_RUNTIME_DIR"] = Runtime;
    TGameProcess Game(Environment);
    const auto Box = Desktop.WaitForWindow("Zarnok by Quillet", Patience);
    ASSERT_TRUE(Box) << "no error box; standard error: " << Game.StandardError();
    const std::string Error = Game.StandardError();
    ASSERT_EQ(Lines(Error), 1) << Error;
    ASSERT_EQ(Error.rfind("zarnok: ", 0), 0u) << Error;
    const std::string Message = Error.substr(8, Error.size() - 9);
    EXPECT_EQ(Message.back(), '.');
    EXPECT_TRUE(Desktop.ShowsLine(*Box, Message)) << Message;
    // The error icon: a red disc, its cross white, at the left of the text.
    const TShot Shot = Desktop.Screenshot();
    const TBounds Red = FindColour(Shot, 0xE81123, Box->Left, Box->Top, Box->Left + 50, Box->Top + Box->Height - 1);
    ASSERT_TRUE(Red.Found) << "no error icon";
    EXPECT_EQ(Red.Right - Red.Left, Red.Bottom - Red.Top);
    EXPECT_EQ(Shot.Pixel((Red.Left + Red.Right) / 2, (Red.Top + Red.Bottom) / 2), 0xFFFFFFu);
    // Centred on the screen, since there is no game window to centre it on.
    EXPECT_NEAR(Box->Left + Box->Width / 2.0, Desktop.ScreenWidth() / 2.0, 1.0);
    EXPECT_NEAR(Box->Top + Box->Height / 2.0, Desktop.ScreenHeight() / 2.0, 1.0);
    EXPECT_FALSE(Game.WaitForExit(0.3)) << "gone before the player could read why";
    EXPECT_EQ(Desktop.Property(*Box, "_MOTIF_WM_HINTS"), CloseButtonOnly);

    if (GetParam())
        Game.Signal(SIGTERM);
    else
        Desktop.Key(*Box, "Return");
    const auto Ended = Game.WaitForExit(GetParam() ? 0.5 : Patience);
    ASSERT_TRUE(Ended) << "still running";
    EXPECT_EQ(*Ended, 1) << "the failure was reported as success";
    EXPECT_TRUE(WaitUntil([&] { return Desktop.Windows().empty(); }, 1.0));
    rmdir(Runtime);
}

INSTANTIATE_TEST_SUITE_P(StartUpFailure, AFailedStart, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "EndedBySigterm" : "Answered"; });
