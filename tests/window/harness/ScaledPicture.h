// The game's picture on a screen denser than the one it was drawn for, held
// to what it should be: each screen pixel the game's own (1x) picture
// averaged over the area that pixel covers, worked out here in exact
// arithmetic, apart from the game's own resampler.
#pragma once

#include <cstdint>

#include "Screenshot.h"

struct TWindow;

// How far a picture at a scale is from the 1x picture averaged.
struct TScaledMatch {
    // The largest difference of one byte (red, green or blue) between a
    // screen pixel and its average, as a fraction of the 1x picture's contrast.
    double Worst = 0;
    int WorstX = 0, WorstY = 0;  // where, in the scaled picture
    int Contrast = 0;            // the widest spread of one byte over the 1x picture
    // At a whole scale, whether every game pixel is a block of one colour;
    // true at other scales.
    bool Blocks = true;
};

// Screen (the client area at Scale, round(Width x Scale) by round(Height x
// Scale)) against Game (the client area at 1). Past Game's last row or
// column, the edge's pixels go on: a last screen pixel may reach past it.
TScaledMatch MatchScaled(const TShot& Game, const TShot& Screen, double Scale);

// The part of Shot that W's client area covers.
TShot CutOut(const TShot& Shot, const TWindow& W);

// Game with rows Top to Bottom (inclusive) moved Shift pixels to the right
// (left when negative), Fill where they leave: a sprite that two games,
// started apart, show in different places.
TShot WithRowsShifted(const TShot& Game, int Top, int Bottom, int Shift, std::uint32_t Fill);
