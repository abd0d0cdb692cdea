// The real game on a private X server, its window up, and where its sprites
// are in a screenshot. The Linux game by default; a game started another way
// (the Windows one under wine) says how it starts, how keys reach it, how
// soon it answers and what of it cannot be checked. The window suite's cases
// (tests/window/StartUp_e2e.cpp, Play_e2e.cpp, Ending_e2e.cpp) are written
// once against the fixture GameWindow, which each program brings: the SDL
// build's (tests/sdl/GameWindow.h) and the Windows build's under wine
// (tests/wine/GameWindow.h).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AlienPace.h"
#include "Desktop.h"
#include "GameProcess.h"
#include "KeptShots.h"

constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Background = 0xF0F0F0;

// _MOTIF_WM_HINTS, as xprop prints it, of a window of fixed size with the
// system menu and the close button only: the manager may move it (4) and
// close it (32), and draws its border (2), title (8) and menu (16); no
// minimise or maximise button, no handles to resize it.
constexpr const char* CloseButtonOnly = "0x3, 0x24, 0x1a, 0x0, 0x0";

// How a player starts the game; SDL is held to X11 so that a lost display fails
// loudly instead of falling back to another driver. Under weston the session
// is Wayland's alone: no DISPLAY, and SDL left to find the compositor.
inline std::map<std::string, std::string> PlayerEnvironment(const TDesktop& Desktop)
{
    if (Desktop.Manager() == TManager::Weston)
        return {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", Desktop.WaylandSocket()}, {"SDL_VIDEODRIVER", ""}, {"LC_ALL", "C"}};
    return {{"DISPLAY", Desktop.Name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}, {"LC_ALL", "C"}};
}

// What a check needs that not every build's window gives.
enum class TNeeds {
    BoxTextRead,       // the box's text read back in the font the SDL box draws it in
    IconAtOneSize,     // the window's icon handed to the desktop at its one size
    PosixSignals,      // the game's own ends for SIGTERM and SIGINT
    VideoDriverPick,   // a video driver the player picks, that can fail with a display up
    HeldCtrlRepeats,   // a held Ctrl repeated, though the X server repeats no modifier
    ColouredAtMap,     // the window's background in it the moment it is mapped
};

// A desktop set to a language: as the desktop names it ("de"), and the
// locale of a system set to it ("de_DE"; nullptr for a language that has
// none a test can give).
struct TDesktopLanguage {
    const char* Language;
    const char* Locale;
};

// Skips the case, saying why, where the fixture's build cannot give Need.
#define SKIP_UNLESS_THE_BUILD_GIVES(Need)                        \
    if (const std::string Why = Lacks(Need); !Why.empty())       \
    GTEST_SKIP() << Why

// SIGTERM and SIGINT: the game's main thread ends it in a few milliseconds
// of work; should it be stuck, a fallback ends it 600 ms after the signal,
// with the same status. Only the time tells the two apart: a wait for the end
// lasts Patience, and an end later than this was the fallback's.
constexpr double SignalFallback = 0.6;

// What a build's window shows, and when. A wait for what the game does ends
// as soon as it does it; only a hang runs out the harness's Patience, long
// enough for a machine kept busy.
struct TPromptness {
    // Seconds after a box is up that the window under it may still be drawn
    // again; 0: it is drawn before the box shows.
    double Drawn = 0.0;
};

// How the alien's pace is measured: within Tolerance (a fraction of the
// original's, either way) in one of Tries measurements. A game 5 % off fails.
struct TPaceMeasure {
    double Tolerance = 0.03;
    int Tries = 6;
};

class GameOnScreen : public ::testing::Test {
protected:
    GameOnScreen() = default;
    explicit GameOnScreen(const TDesktopSetup& Setup) : Desktop(Setup) {}

    void SetUp() override { Start(); }

    void Start()
    {
        Started = TClock::now();
        Game = std::make_unique<TGameProcess>(Environment());
        const double Seconds = WindowPatience();
        const auto Window = Desktop.WaitForWindow("Score: 0", Seconds);
        ASSERT_TRUE(Window) << "no window titled \"Score: 0\" within " << Seconds << " s; standard error: " << Game->StandardError();
        Main = *Window;
    }

    void TearDown() override
    {
        // What the screen last showed, for a person to look at.
        KeepIfFailed(Last);
    }

    // What the game is started with, on top of the test's own environment.
    virtual std::map<std::string, std::string> Environment() const { return PlayerEnvironment(Desktop); }
    // How long its window may take to come up.
    virtual double WindowPatience() const { return Patience; }
    // Keys pressed as a player presses them, for window W.
    virtual void Press(const TWindow& W, const std::string& Keys) { Desktop.Key(W, Keys); }
    // The key a player answers No with on a Yes/No box.
    virtual std::string NoKey() const { return "Escape"; }
    virtual TPromptness Promptly() const { return {}; }
    virtual TPaceMeasure PaceMeasure() const { return {}; }
    // What the game is started with where there is no display, and words of
    // what it then says.
    virtual std::map<std::string, std::string> NoDisplay() const
    {
        return {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
    }
    virtual std::string NoDisplaySays() const { return "display"; }
    // The windows on the desktop that the game may have left there: all of
    // them, since nothing else runs on the test's own server.
    virtual std::vector<TWindow> LeftOnScreen() const { return Desktop.Windows(); }
    // Why this build cannot give Need; "" when it can.
    virtual std::string Lacks(TNeeds Need) const
    {
        return Need == TNeeds::BoxTextRead ? "no reading of the box's text for this build" : "";
    }
    // Whether box Box shows Line as one whole line; only where BoxTextRead is given.
    virtual bool BoxShows(const TWindow& Box, const std::string& Line) const
    {
        ADD_FAILURE() << "the box's text of this build cannot be read: \"" << Line << "\" on " << Box.Title;
        return false;
    }
    // Whether box Box shows the caption Marked ("&Ja": Ja with J underlined)
    // on a button without the focus, in the font of the catalog's Language
    // (empty for English), written left to right; only where BoxTextRead is given.
    virtual bool BoxShowsCaption(const TWindow& Box, const std::string& Marked, const std::string& Language) const
    {
        ADD_FAILURE() << "the box's text of this build cannot be read: \"" << Marked << "\" (" << Language << ") on "
                      << Box.Title;
        return false;
    }
    // What the game is started with, on top of Environment(), on a desktop
    // set to Language; only where LacksLanguage says nothing. The Linux game
    // reads it as gettext does: LANGUAGE, over the one locale every Debian
    // system has.
    virtual std::map<std::string, std::string> InLanguage(const TDesktopLanguage& Language) const
    {
        return {{"LANGUAGE", Language.Language}, {"LC_ALL", "C.UTF-8"}};
    }
    // Why this build cannot be started on a desktop set to Language; "" when it can.
    virtual std::string LacksLanguage(const TDesktopLanguage&) const { return ""; }

    // Escape, then Return on the exit question: the game ends with status 0.
    void QuitWithEscapeAndYes()
    {
        Press(Main, "Escape");
        const auto Box = Desktop.WaitForWindow("Exit?", Patience);
        ASSERT_TRUE(Box) << Game->StandardError();
        Press(*Box, "Return");
        const auto Ended = Game->WaitForExit(Patience);
        ASSERT_TRUE(Ended) << "still running after Yes";
        EXPECT_EQ(*Ended, 0);
    }

    TShot Shoot()
    {
        Last = Desktop.Screenshot();
        return Last;
    }

    // Where Colour lies between two rows of the client area, in its coordinates.
    TBounds InClient(const TShot& Shot, std::uint32_t Colour, int Top, int Bottom) const
    {
        return FindInClient(Shot, Main, Colour, Top, Bottom);
    }
    // The player's ship sits at Top 470; the alien stays above it until the end.
    TBounds Alien(const TShot& Shot) const { return FindBandInClient(Shot, Main, Blue, 0, 459); }
    TBounds Player(const TShot& Shot) const { return InClient(Shot, Blue, 460, 573); }

    // The alien crosses the window at the original pace, as PaceMeasure says to measure it.
    void ExpectTheAlienAtTheOriginalPace()
    {
        const TPaceMeasure Measure = PaceMeasure();
        ExpectTheOriginalPace(MeasureAlienPace([&] { return Shoot(); }, [&](const TShot& Shot) { return Alien(Shot); },
                                               Measure.Tolerance, Measure.Tries),
                              Measure.Tolerance);
    }

    // The game as it opens: the background, the player's ship at the bottom
    // left with its tip at Top 470 (the outer height less the ship's 94 and
    // 35) and its lowest row white, the alien at full size on the top row.
    void ExpectTheOpeningScene(const TShot& Shot) const
    {
        EXPECT_EQ(Shot.Pixel(Main.Left + 428, Main.Top + 300), Background);
        const TBounds Ship = Player(Shot);
        ASSERT_TRUE(Ship.Found);
        EXPECT_EQ(Ship.Top, 470);
        EXPECT_EQ(Ship.Bottom, 470 + 92);
        EXPECT_LE(Ship.Left, 2);
        // White is transparent: the corner of the ship's picture shows the background.
        EXPECT_EQ(Shot.Pixel(Main.Left, Main.Top + 470), Background);
        const TBounds Saucer = Alien(Shot);
        ASSERT_TRUE(Saucer.Found);
        EXPECT_LE(Saucer.Top, 2);
        EXPECT_EQ(Saucer.Bottom - Saucer.Top, 26) << "the saucer is drawn at its full 27 rows";
        EXPECT_TRUE(InClient(Shot, Yellow, Saucer.Top, Saucer.Bottom).Found);
    }

    // The shots in flight: what is grey above the ship's top row.
    TBounds Shots(const TShot& Shot) const { return InClient(Shot, Grey, 0, 469); }

    // Key fires a shot just above the ship's middle, and the shot climbs.
    // Fired with no other shot in flight, it is the only grey above the
    // ship. A busy machine may show it late, and higher up: never higher than
    // its 320 px a second since the press allow (its block's lowest row starts
    // at 462, 5 px a tick, 64 ticks a second at most).
    void ExpectKeyFiresAClimbingShot(const std::string& Key)
    {
        ASSERT_TRUE(WaitUntil([&] { return !Shots(Shoot()).Found; }, Patience)) << "an earlier shot stays in flight";
        const TBounds Ship = Player(Last);
        const auto Pressed = TClock::now();
        Press(Main, Key);
        TBounds Shot;
        ASSERT_TRUE(WaitUntil(
            [&] {
                Shot = Shots(Shoot());
                return Shot.Found;
            },
            Patience))
            << "no new shot above the ship";
        const double Since = std::chrono::duration<double>(Last.Time - Pressed).count();
        EXPECT_GE(Shot.Bottom, 462 - 5 - 320 * Since) << "the shot is higher than it could have climbed in " << Since << " s";
        EXPECT_NEAR((Shot.Left + Shot.Right) / 2.0, (Ship.Left + Ship.Right) / 2.0, 1.0);
        const TBounds Fired = Shot;
        ASSERT_TRUE(WaitUntil(
            [&] {
                Shot = Shots(Shoot());
                return !Shot.Found || Shot.Bottom < Fired.Bottom;
            },
            Patience))
            << "the shot does not climb";
        EXPECT_TRUE(Shot.Found) << "the shot went before it climbed";
    }

    TDesktop Desktop;
    std::unique_ptr<TGameProcess> Game;
    TWindow Main;
    TClock::time_point Started;  // when the game was started
    TShot Last;
};
