// How fast the alien crosses the window, measured from screenshots.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "Desktop.h"

// 4 px per system tick of 1/64 s.
constexpr double OriginalPace = 256.0;

struct TPace {
    bool AlienSeen = true;  // false when a screenshot showed no alien
    double PixelsPerSecond = 0;  // the last pace measured along one row; 0 when none was
};

// Two screenshots a second apart, up to Attempts times: a measurement the
// alien turned in is taken again, and so is one slower than the original
// pace less Tolerance (a fraction of it), since a busy machine makes the
// game miss ticks, which only ever slows it. Stops at the first measurement
// that is not too slow.
TPace MeasureAlienPace(const std::function<TShot()>& Shoot, const std::function<TBounds(const TShot&)>& Alien,
                       double Tolerance, int Attempts);
