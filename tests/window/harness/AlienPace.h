// How fast the alien crosses the window, measured from screenshots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Desktop.h"

// 4 px per system tick of 1/64 s.
constexpr double OriginalPace = 256.0;

// Where the alien's left edge was in one picture, and when.
struct TPaceSample {
    double Seconds = 0;  // the picture's time, from any fixed start
    int Left = 0, Top = 0;
};

// The pace fitted to many pictures. What the screen shows lags the game by
// an amount that changes from picture to picture on a busy machine (wine and
// a compositing manager put the game's picture on the screen on their own
// schedule), so no two pictures decide it: it is the median of the paces
// between every two pictures of one row (one sweep, one direction) taken at
// least MinApart seconds apart. One picture shown 100 ms late moves it by
// well under 1 %.
struct TPaceFit {
    double PixelsPerSecond = 0;  // 0 when no two pictures made a pair
    int Pictures = 0;            // pictures in the pairs
    int Pairs = 0;
    double Span = 0;             // seconds from the first picture of a pair to the last
    double Spread = 0;           // the pairs' paces, third quartile less first, px/s
    std::string Describe() const;
};
constexpr double MinApart = 1.0;
TPaceFit FitPace(const std::vector<TPaceSample>& Samples);

// Pictures of the alien for Span seconds, then the pace fitted to them, up
// to Attempts times: a busy machine makes the game miss ticks, which only
// ever slows it, so a pace slower than the original's less Tolerance (a
// fraction of it) is measured again; one within it, or faster, is the
// answer. AlienSeen is false when a picture showed no alien.
struct TPace {
    bool AlienSeen = true;
    TPaceFit Fit;  // the last fit
};
TPace MeasureAlienPace(const std::function<TShot()>& Shoot, const std::function<TBounds(const TShot&)>& Alien,
                       double Tolerance, int Attempts);

// Fails the case unless Pace is within Tolerance of the original's, both ways.
void ExpectTheOriginalPace(const TPace& Pace, double Tolerance);
