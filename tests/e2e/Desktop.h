// A private X server (Xvfb, 1280 x 1024) for the real game, and the X tools a
// player's eyes and hands stand in for: xwininfo and xprop to read windows,
// xdotool to press keys, screenshots read pixel by pixel.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using TClock = std::chrono::steady_clock;

// A top-level window as xwininfo lists it.
struct TWindow {
    unsigned long Id = 0;
    std::string Title;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // of the client area, on the screen
};

// A picture of the whole screen and when it was taken.
struct TShot {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;  // 0xRRGGBB
    TClock::time_point Time;

    std::uint32_t Pixel(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    // Writes a PPM file, for a person to look at when a test fails.
    void Save(const std::string& Path) const;
};

// Where a colour lies in part of a screenshot; Found false when nowhere.
struct TBounds {
    bool Found = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // inclusive
};
TBounds FindColour(const TShot& Shot, std::uint32_t Colour, int Left, int Top, int Right, int Bottom);

// The fonts the X server itself has: its usual ones, or only those built in.
enum class TServerFonts { Usual, BuiltInsOnly };

class TDesktop {
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 1024;

    // Starts the server and points the tools (and programs started later) at it.
    explicit TDesktop(TServerFonts Fonts = TServerFonts::Usual);
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    const std::string& Name() const { return FName; }

    // The top-level windows, from xwininfo -root -tree.
    std::vector<TWindow> Windows() const;
    std::optional<TWindow> Find(const std::string& Title) const;
    // The window with Title once it is mapped, or nothing after Seconds.
    std::optional<TWindow> WaitForWindow(const std::string& Title, double Seconds) const;
    bool WaitUntilGone(const std::string& Title, double Seconds) const;
    // One line of xprop -id W Property, with the property's name cut off.
    std::string Property(const TWindow& W, const std::string& Property, const std::string& Format = "") const;

    // Keys for window W: through the server when W has the focus, else sent
    // to W itself (xdotool key --window).
    void Key(const TWindow& W, const std::string& Keys) const;
    // Keys through the server to the window with the focus, as a keyboard sends them.
    void Key(const std::string& Keys) const;
    // The window that has the keyboard focus.
    unsigned long Focus() const;
    // A click of the left button at X, Y on the screen.
    void Click(int X, int Y) const;
    // Keys through the server, to the window that has the focus: these auto-repeat.
    void KeyDown(const std::string& Key) const;
    void KeyUp(const std::string& Key) const;
    void MovePointerInto(const TWindow& W) const;
    // What the close button, Alt+F4 and the desktop's Close send: WM_DELETE_WINDOW.
    void RequestClose(const TWindow& W) const;

    TShot Screenshot() const;
    // Whether the message box Box shows Text as one whole line, drawn in the
    // box's font at the desktop's Scale.
    bool ShowsLine(const TWindow& Box, const std::string& Text, int Scale = 1) const;

private:
    pid_t FServer = -1;
    std::string FName;
    Display* FDisplay = nullptr;
};

// Runs a shell command, returns what it wrote on standard output.
std::string Output(const std::string& Command);
// Starts a private Xvfb on a free display, 1280 x 1024; returns its name (":N").
std::string StartXvfb(pid_t& Server, TServerFonts Fonts = TServerFonts::Usual);
// Polls Done every few milliseconds; false if it is still not done after Seconds.
bool WaitUntil(const std::function<bool()>& Done, double Seconds);
double SecondsSince(TClock::time_point Start);
