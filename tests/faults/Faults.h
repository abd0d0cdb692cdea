// What the fault tests need beyond the window tests' desktop: the processes
// behind a window, their memory, a display server of our own to kill, and a
// fast look at where the alien is.
#pragma once

// First: the test framework must come before Xlib's macros.
#include "GameOnScreen.h"

#include <sys/types.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Resident memory of Pid in KiB, or -1 once it has gone.
long ResidentKiB(pid_t Pid);
// The process that shows window W, from _NET_WM_PID; 0 when it does not say.
pid_t ProcessOf(const TDesktop& Desktop, const TWindow& W);
// The windows that are transient for Main: its message boxes.
std::vector<TWindow> BoxesOf(const TDesktop& Desktop, const TWindow& Main);
// Top-level windows that came up since Before and carry Title.
std::vector<TWindow> NewWindows(const TDesktop& Desktop, const std::vector<TWindow>& Before, const std::string& Title);

// How the window tests start the game, with Changes on top.
std::map<std::string, std::string> With(const TDesktop& Desktop, std::map<std::string, std::string> Changes);

// An X server of the test's own, without a connection of the test's own, so
// that the test survives when the server is killed.
class TBareServer {
public:
    TBareServer();
    ~TBareServer();
    TBareServer(const TBareServer&) = delete;
    TBareServer& operator=(const TBareServer&) = delete;

    const std::string& Name() const { return FName; }
    // Runs Command (xwininfo, xdotool, ...) against this server.
    std::string Run(const std::string& Command) const;
    void Kill();

private:
    pid_t FPid = -1;
    std::string FName;
};

// Where the alien is, read from the screen many times a second: a grab of the
// rows it moves in, not the whole screen.
struct TAlienSeen {
    bool Found = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // of the blue it shows, client coordinates
    TClock::time_point Time;
};

class TAlienWatch {
public:
    TAlienWatch(const std::string& DisplayName, const TWindow& Main);
    ~TAlienWatch();
    TAlienWatch(const TAlienWatch&) = delete;
    TAlienWatch& operator=(const TAlienWatch&) = delete;

    TAlienSeen Look();
    // The window's caption as the X server holds it.
    std::string Caption();

private:
    _XDisplay* FDisplay;  // Xlib's Display, kept out of the header as the desktop's
    TWindow FMain;
};

// Steps the alien made between looks, 4 px a step, and the seconds the looks
// span. Never more than it made: between two looks with a turn or a hit in
// between, only the one step is counted.
struct TStepCount {
    double Steps = 0;
    double Seconds = 0;
    double PerSecond() const { return Seconds > 0 ? Steps / Seconds : 0; }
};
TStepCount StepsOf(const std::vector<TAlienSeen>& Looks);

void Sleep(double Seconds);
