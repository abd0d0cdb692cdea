// The game where the session is Wayland's (weston): no X server for it to use,
// or the player's choice of SDL's Wayland driver. Its window is no X window
// here: the test finds it in weston's picture, by the game's light grey.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AlienPace.h"
#include "GameOnScreen.h"
#include "tests/Expected.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

}  // namespace

class UnderWeston : public ::testing::Test {
protected:
    // The game's client area in a screenshot, once weston shows it.
    bool FindGame()
    {
        return WaitUntil(
            [&] {
                return FindClientByItsColour(Desktop.Screenshot(), Background, GameClientWidth, GameClientHeight,
                                             Client);
            },
            Patience);
    }

    TBounds In(const TShot& Shot, std::uint32_t Colour, int Top, int Bottom) const
    {
        return FindColour(Shot, Colour, Client.Left, Client.Top + Top, Client.Left + Client.Width - 1,
                          Client.Top + Bottom);
    }

    TDesktop Desktop{TManager::Weston};
    TWindow Client;
};

class OnWayland : public UnderWeston, public ::testing::WithParamInterface<bool> {};

TEST_P(OnWayland, TheGameStartsPlaysAndAsks)
{
    auto Environment = PlayerEnvironment(Desktop);
    if (GetParam()) {  // an X server there too, and the player picks Wayland
        Environment["DISPLAY"] = Desktop.Name();
        Environment["SDL_VIDEODRIVER"] = "wayland";
    }
    TGameProcess Game(Environment);
    ASSERT_TRUE(FindGame()) << "the game's window is not on screen; standard error: " << Game.StandardError();
    EXPECT_EQ(Game.StandardError(), "");

    const int Home = In(Desktop.Screenshot(), Blue, 460, 573).Left;
    Desktop.Key("Right Right");
    EXPECT_TRUE(WaitUntil([&] { return In(Desktop.Screenshot(), Blue, 460, 573).Left == Home + 20; }, Patience));

    // Escape: the exit question comes up. Wayland lets no program place its
    // windows, and weston puts the box where it likes, not always over the
    // game: it is looked for anywhere but the panel at the top.
    // Up, and drawn, not an empty frame: most of a 215 x 75 box is its light
    // grey face. Weston may show the box's frame a moment before its face
    // (longer on a busy machine).
    const TShot Playing = Desktop.Screenshot();
    const auto Pressed = TClock::now();
    Desktop.Key("Escape");
    TBounds Box;
    int Changed = 0, Face = 0;
    TShot Asked;
    const bool Up = WaitUntil(
        [&] {
            Asked = Desktop.Screenshot();
            Box = TBounds{};
            Changed = 0;
            for (int Y = 40; Y < Asked.Height; ++Y)
                for (int X = 0; X < Asked.Width; ++X) {
                    const bool InGame = X >= Client.Left && X < Client.Left + Client.Width &&
                                        Y >= Client.Top - 40 && Y < Client.Top + 40;  // the alien moves there
                    if (InGame || Asked.Pixel(X, Y) == Playing.Pixel(X, Y))
                        continue;
                    ++Changed;
                    Box = Box.Found ? TBounds{true, std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X),
                                              std::max(Box.Bottom, Y)}
                                    : TBounds{true, X, Y, X, Y};
                }
            Face = 0;
            for (int Y = Box.Top; Box.Found && Y <= Box.Bottom; ++Y)
                for (int X = Box.Left; X <= Box.Right; ++X)
                    Face += Asked.Pixel(X, Y) == Background;
            return Changed > 10000 && Face > 215 * 75 / 2;
        },
        Patience);
    Keep(Asked, std::string("exit-weston") + (GetParam() ? "-chosen" : ""));
    ASSERT_GT(Changed, 10000) << "no box";
    EXPECT_TRUE(Up) << "the box is not drawn: " << Face << " pixels of its face";
    std::printf("weston: a box %dx%d at %d,%d %.0f ms after Escape; the game's client area at %d,%d\n",
                Box.Right - Box.Left + 1, Box.Bottom - Box.Top + 1, Box.Left, Box.Top, SecondsSince(Pressed) * 1000,
                Client.Left, Client.Top);
    // The game stands still behind it: once two shots a moment apart agree
    // (weston may still show a frame drawn before the box came up), for a
    // second more.
    TBounds Paused = In(Asked, Blue, 0, 459);
    EXPECT_TRUE(WaitUntil(
        [&] {
            Sleep(0.2);
            const TBounds Was = Paused;
            Paused = In(Desktop.Screenshot(), Blue, 0, 459);
            return Was.Found && Paused.Found && Was.Left == Paused.Left;
        },
        Patience))
        << "the game goes on behind the box";
    Sleep(1.0);
    const TBounds Later = In(Desktop.Screenshot(), Blue, 0, 459);
    EXPECT_TRUE(Paused.Found && Later.Found && Paused.Left == Later.Left) << "the game goes on behind the box";

    Desktop.Key("Return");
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0);
}

// Weston draws the game into its output at its own frame rate.
TEST_F(UnderWeston, TheAlienCrossesAtTheOriginalPace)
{
    TGameProcess Game(PlayerEnvironment(Desktop));
    ASSERT_TRUE(FindGame()) << "the game's window is not on screen; standard error: " << Game.StandardError();
    const TPaceMeasure Measure;
    ExpectTheOriginalPace(MeasureAlienPace([&] { return Desktop.Screenshot(); },
                                           [&](const TShot& Shot) { return FindBandInClient(Shot, Client, Blue, 0, 459); },
                                           Measure.Tolerance, Measure.Tries),
                          Measure.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnWayland, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "ChosenBesideX" : "Alone"; });

namespace {

// The app ids the game asked for, from the requests WAYLAND_DEBUG=client
// shows on standard error, such as
//     [1234.567]  -> xdg_toplevel@25.set_app_id("invalid.zarnok.zarnok")
std::vector<std::string> AppIdsAskedFor(const std::string& Requests)
{
    std::vector<std::string> Ids;
    std::istringstream Lines(Requests);
    const std::string Asked = ".set_app_id(\"";
    for (std::string Line; std::getline(Lines, Line);) {
        const std::size_t At = Line.find(Asked);
        if (At == std::string::npos || Line.find("->") == std::string::npos)
            continue;
        const std::size_t From = At + Asked.size();
        Ids.push_back(Line.substr(From, Line.find('"', From) - From));
    }
    return Ids;
}

// How often the keyboard entered one of the game's surfaces, from the events
// WAYLAND_DEBUG=client shows, such as
//     [1234.567] wl_keyboard@14.enter(37, wl_surface@30, array[0])
int KeyboardEnters(const std::string& Requests)
{
    int Enters = 0;
    std::istringstream Lines(Requests);
    for (std::string Line; std::getline(Lines, Line);)
        Enters += Line.find("wl_keyboard@") != std::string::npos && Line.find(".enter(") != std::string::npos &&
                  Line.find("->") == std::string::npos;
    return Enters;
}

}  // namespace

// A Wayland desktop finds the game's entry, its name and its icon, by the app
// id of its windows: the entry's own id, on the game's window and its boxes.
TEST_F(UnderWeston, TheAppIdIsTheDesktopEntrysId)
{
    auto Environment = PlayerEnvironment(Desktop);
    Environment["WAYLAND_DEBUG"] = "client";
    TGameProcess Game(Environment);
    ASSERT_TRUE(FindGame()) << "the game's window is not on screen";
    ASSERT_EQ(AppIdsAskedFor(Game.StandardError()).size(), 1u) << "the game's window asked for no app id, or for more";
    Desktop.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return AppIdsAskedFor(Game.StandardError()).size() == 2; }, Patience))
        << "the box asked for no app id";
    for (const std::string& Id : AppIdsAskedFor(Game.StandardError())) {
        std::printf("weston: the game asked for the app id \"%s\"\n", Id.c_str());
        EXPECT_EQ(Id, ZARNOK_APP_ID);
    }
    // The box asks for its app id as it is made, before it has the keyboard.
    ASSERT_TRUE(WaitUntil([&] { return KeyboardEnters(Game.StandardError()) >= 2; }, Patience))
        << "the box never had the keyboard";
    Desktop.Key("Return");
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after Yes";
    EXPECT_EQ(*Ended, 0);
}
