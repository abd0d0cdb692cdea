// A private X server (Xvfb, 1280 x 1024 unless asked otherwise) for the real
// game, with its own session bus and, if asked, a window manager or a Wayland
// compositor on it (Desktop.cpp), and the X tools a player's eyes and hands
// stand in for: xwininfo and xprop to read windows and screenshots read pixel
// by pixel (DesktopWindows.cpp), xdotool to press keys and click
// (DesktopInput.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Processes.h"
#include "Screenshot.h"
#include "XServer.h"

struct _XDisplay;

// A top-level window as xwininfo lists it.
struct TWindow {
    unsigned long Id = 0;
    std::string Title;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // of the client area, on the screen
};
// A window's id as the X tools take it: 0x...
std::string Hex(unsigned long Id);

// What runs on the X server besides the game.
enum class TManager { Bare, Openbox, Mutter, Xfwm4, Weston };
std::string NameOf(TManager Manager);

struct TDesktopSetup {
    TManager Manager = TManager::Bare;
    int Width = 1280, Height = 1024;
    std::string Resources;  // X resources loaded with xrdb before anything starts, such as "Xft.dpi: 192"
    TServerFonts Fonts = TServerFonts::Usual;
    int OutputScale = 1;  // weston's: its output is the screen, at this many pixels a point
};

class TDesktop {
public:
    // Starts the server, the session bus and the manager, and points the tools
    // (and programs started later) at them. Raises std::runtime_error, with
    // nothing of them left running, when one of them does not come up.
    explicit TDesktop(const TDesktopSetup& Setup = {});
    explicit TDesktop(TManager Manager) : TDesktop(TDesktopSetup{Manager, 1280, 1024, "", TServerFonts::Usual}) {}
    explicit TDesktop(TServerFonts Fonts) : TDesktop(TDesktopSetup{TManager::Bare, 1280, 1024, "", Fonts}) {}
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    const std::string& Name() const { return FName; }
    int ScreenWidth() const { return FSetup.Width; }
    int ScreenHeight() const { return FSetup.Height; }
    TManager Manager() const { return FSetup.Manager; }
    // Under weston: the name of its Wayland socket in XDG_RUNTIME_DIR.
    const std::string& WaylandSocket() const { return FWayland; }

    // The top-level windows, from xwininfo -root -tree.
    std::vector<TWindow> Windows() const;
    std::optional<TWindow> Find(const std::string& Title) const;
    // The window with Title once it is mapped, or nothing after Seconds.
    std::optional<TWindow> WaitForWindow(const std::string& Title, double Seconds) const;
    bool WaitUntilGone(const std::string& Title, double Seconds) const;
    // One line of xprop -id W Property, with the property's name cut off.
    std::string Property(const TWindow& W, const std::string& Property, const std::string& Format = "") const;
    // W's _NET_WM_ICON: for each size its width, its height, then its pixels
    // as 0xAARRGGBB.
    std::vector<unsigned long> IconNumbers(const TWindow& W) const;

    // The frame the window manager drew round W (from _NET_FRAME_EXTENTS); W
    // itself when there is none.
    TWindow Frame(const TWindow& W) const;
    // The title of the window that has the keyboard focus.
    std::string FocusedTitle() const;

    // Keys for window W: through the server when W has the focus, else sent
    // to W itself (xdotool key --window).
    void Key(const TWindow& W, const std::string& Keys) const;
    // Keys through the server to the window with the focus, as a keyboard sends them.
    void Key(const std::string& Keys) const;
    // The window that has the keyboard focus.
    unsigned long Focus() const;
    // A click of the left button at X, Y on the screen.
    void Click(int X, int Y) const;
    // Moves W's frame, as dragging its title bar does.
    void Move(const TWindow& W, int Left, int Top) const;
    // Keys through the server, to the window that has the focus: these auto-repeat.
    void KeyDown(const std::string& Key) const;
    void KeyUp(const std::string& Key) const;
    void MovePointerInto(const TWindow& W) const;
    // What the close button, Alt+F4 and the desktop's Close send: WM_DELETE_WINDOW.
    void RequestClose(const TWindow& W) const;

    TShot Screenshot() const;

private:
    void Start();
    void StartManager();
    void Stop();

    TDesktopSetup FSetup;
    pid_t FServer = -1;
    std::string FName;
    _XDisplay* FDisplay = nullptr;  // Xlib's Display, kept out of the header: its
                                    // names clash with the class library's
    pid_t FGroup = -1;  // the session bus and the manager, with whatever they started
    std::string FRuntime;  // XDG_RUNTIME_DIR for weston
    std::string FWayland;
};

