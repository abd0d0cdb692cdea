// Screenshots of the whole screen, and where a colour lies in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Processes.h"

struct TWindow;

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
// The same between two rows of a window's client area, in its coordinates.
TBounds FindInClient(const TShot& Shot, const TWindow& Client, std::uint32_t Colour, int Top, int Bottom);
// The same within the tallest band of consecutive rows that hold Colour: a
// sprite, and not a stray pixel of it that a compositing manager left on the
// screen a frame too long (mutter does, now and then, on a busy machine).
TBounds FindBandInClient(const TShot& Shot, const TWindow& Client, std::uint32_t Colour, int Top, int Bottom);

// A client area of Width x Height pixels whose background is Colour, found
// by its picture alone where the window is no X window (Wayland's): a row of
// that colour exactly as wide, then its right-hand column down to the bottom
// (the ship stands on the left).
bool FindClientByItsColour(const TShot& Shot, std::uint32_t Colour, int Width, int Height, TWindow& Client);
