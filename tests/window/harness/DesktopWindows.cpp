// What is on the desktop: its windows as xwininfo lists them, their
// properties as xprop prints them, the focus, and the screen's pixels.
#include "Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

std::vector<TWindow> TDesktop::Windows() const
{
    // Top-level windows are the root's children, indented by five spaces:
    //      0x200002 "Score: 0": ("zarnok" "zarnok")  856x574+212+235  +212+235
    // Under a manager the programs' windows sit inside its frames, deeper
    // down: there the named ones at any depth.
    std::vector<TWindow> Found;
    std::istringstream Text(Output("xwininfo -root -tree"));
    for (std::string L; std::getline(Text, L);) {
        // The id must come first on its line, which drops headings that mention one further along.
        // On a bare server only an indent of exactly five passes.
        const std::size_t Indent = L.find("0x");
        if (Indent == std::string::npos || L.find_first_not_of(' ') != Indent || Indent < 5 ||
            (Indent > 5 && FSetup.Manager == TManager::Bare))
            continue;
        TWindow W;
        W.Id = std::stoul(L.substr(Indent), nullptr, 16);
        const std::size_t Open = L.find(' ', Indent) + 1;
        // In the sample line Indent is 5, so Open is 14, the opening quote, and Title becomes
        // Score: 0. Looking for the quote together with the ": (" after it lets a title hold
        // quotes of its own; a window without a name keeps an empty Title.
        const std::size_t Close = L.find("\": (", Open);
        if (L[Open] == '"' && Close != std::string::npos)
            W.Title = L.substr(Open + 1, Close - Open - 1);
        // The last two fields: the size and position, then the absolute position.
        std::istringstream Fields(L.substr(L.rfind(')') + 1));
        std::string Geometry, Absolute;
        Fields >> Geometry >> Absolute;
        // From 856x574+212+235 only the size is taken, as that offset is relative to the parent,
        // which may be a frame. The second field gives Left 212 and Top 235 on the screen.
        if (std::sscanf(Geometry.c_str(), "%dx%d", &W.Width, &W.Height) != 2 ||
            std::sscanf(Absolute.c_str(), "+%d+%d", &W.Left, &W.Top) != 2)
            continue;
        if (Indent > 5 && W.Title.empty())
            continue;
        Found.push_back(W);
    }
    return Found;
}

std::optional<TWindow> TDesktop::Find(const std::string& Title) const
{
    for (const TWindow& W : Windows())
        if (W.Title == Title)
            return W;
    return std::nullopt;
}

std::optional<TWindow> TDesktop::WaitForWindow(const std::string& Title, double Seconds) const
{
    std::optional<TWindow> Found;
    WaitUntil(
        [&] {
            Found = Find(Title);
            return Found && Output("xwininfo -id " + Hex(Found->Id)).find("IsViewable") != std::string::npos;
        },
        Seconds);
    // After a timeout Found may still hold a window that exists but is not viewable, so its state
    // is asked once more before it is returned.
    if (Found && Output("xwininfo -id " + Hex(Found->Id)).find("IsViewable") == std::string::npos)
        Found.reset();
    return Found;
}

bool TDesktop::WaitUntilGone(const std::string& Title, double Seconds) const
{
    return WaitUntil([&] { return !Find(Title); }, Seconds);
}

std::string TDesktop::Property(const TWindow& W, const std::string& Property, const std::string& Format) const
{
    std::string Text = Output("xprop -id " + Hex(W.Id) + " " + Format + " " + Property);
    // When xprop prints no " = ", its whole message is returned, less the newlines at its end.
    const std::size_t Equals = Text.find(" = ");
    if (Equals != std::string::npos)
        Text.erase(0, Equals + 3);
    while (!Text.empty() && Text.back() == '\n')
        Text.pop_back();
    return Text;
}

std::vector<unsigned long> TDesktop::IconNumbers(const TWindow& W) const
{
    // The format makes xprop print every 32-bit item after one " = ", which Property cuts off;
    // "16, 16, 4278190080" then splits into three numbers.
    std::istringstream Numbers(Property(W, "_NET_WM_ICON", "-notype -f _NET_WM_ICON 32c ' = $0+'"));
    std::vector<unsigned long> Found;
    for (std::string N; std::getline(Numbers >> std::ws, N, ',');)
        Found.push_back(std::stoul(N));
    return Found;
}

TWindow TDesktop::Frame(const TWindow& W) const
{
    TWindow F = W;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    // The extents come as left, right, top, bottom. With 1, 1, 20, 1 a client of 856x574 at
    // 212,235 gets a frame of 858x595 at 211,215; with fewer than four numbers W comes back
    // unchanged.
    if (std::sscanf(Property(W, "_NET_FRAME_EXTENTS").c_str(), "%d, %d, %d, %d", &Left, &Right, &Top, &Bottom) == 4) {
        F.Left -= Left;
        F.Top -= Top;
        F.Width += Left + Right;
        F.Height += Top + Bottom;
    }
    return F;
}

std::string TDesktop::FocusedTitle() const
{
    std::string Title = Output("xdotool getwindowfocus getwindowname 2>/dev/null");
    while (!Title.empty() && Title.back() == '\n')
        Title.pop_back();
    return Title;
}

unsigned long TDesktop::Focus() const
{
    Window Focused = None;
    int Revert = 0;
    XGetInputFocus(FDisplay, &Focused, &Revert);
    return Focused;
}

TShot TDesktop::Screenshot() const
{
    TShot Shot;
    const auto Before = TClock::now();
    const int ScreenWidth = FSetup.Width, ScreenHeight = FSetup.Height;
    XImage* Image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), 0, 0, ScreenWidth, ScreenHeight, AllPlanes,
                              ZPixmap);
    const auto After = TClock::now();
    // The pixels are copied somewhere between the two clock readings, so the midpoint is wrong by
    // at most half the call: 10 ms for a call of 20 ms.
    Shot.Time = Before + (After - Before) / 2;
    if (Image == nullptr)
        throw std::runtime_error("XGetImage failed");
    Shot.Width = ScreenWidth;
    Shot.Height = ScreenHeight;
    Shot.Pixels.resize(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (int Y = 0; Y < ScreenHeight; ++Y)
        for (int X = 0; X < ScreenWidth; ++X)
            Shot.Pixels[static_cast<std::size_t>(Y) * ScreenWidth + X] =
                static_cast<std::uint32_t>(XGetPixel(Image, X, Y)) & 0xFFFFFF;
    XDestroyImage(Image);
    return Shot;
}
