// The game's picture on a screen of another scale, held to what a player
// must see there: each screen pixel the game's picture at its own size
// averaged over the area the pixel covers, within a third of the picture's
// contrast. Nearest-pixel stretching is off by three quarters at its edges,
// a plain bilinear one by half; a pixel of the game drawn a pixel too wide
// or a line lost (the ship's fins) is off by all of it.
#pragma once

#include <cstdint>

#include "Screenshot.h"

struct TWindow;

// The part of Shot that W's client area covers, as a picture of its own.
TShot ClientOf(const TShot& Shot, const TWindow& W);

// The worst byte of any screen pixel against the area average, 0-255, and
// where it is.
struct TPictureError {
    int Worst = 0;
    int X = 0, Y = 0;
    std::uint32_t Seen = 0, Expected = 0;  // that pixel, and what the rule gives it
};
// How far Screen (a client area at Scale) is from Game (the same client area
// at 1) averaged over each of its pixels.
TPictureError AgainstAreaAverage(const TShot& Screen, const TShot& Game, double Scale);

// What a third of the contrast allows: black on white may be off by 85.
constexpr int ThirdOfTheContrast = 85;

// Game with the sprite inside From (its bounds, inclusive) moved to Left,
// Top, and the background left where it was: two games started apart have
// their aliens in different places.
TShot Moved(const TShot& Game, const TBounds& From, int Left, int Top, std::uint32_t Background);
