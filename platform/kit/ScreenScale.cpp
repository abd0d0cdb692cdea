/*
 * Rounds lengths to a scale and steps down by quarters to a scale at which the rounded window
 * fits.
 */
#include "ScreenScale.h"

#include <cmath>

int Scaled(int Pixels, double Scale)
{
    return static_cast<int>(std::lround(Pixels * Scale));
}

double FittingScale(double Asked, int Width, int Height, int AreaWidth, int AreaHeight)
{
    const auto Fits = [&](double Scale) {
        return Scaled(Width, Scale) <= AreaWidth && Scaled(Height, Scale) <= AreaHeight;
    };
    if (Asked <= 1)
        return 1;
    if (Fits(Asked))
        return Asked;
    // Starts at the quarter step strictly below Asked, which has just failed: 1.5 gives 1.25, 1.6
    // gives 1.5.
    for (double Scale = std::ceil(Asked * 4 - 1) / 4; Scale > 1; Scale -= 0.25)
        if (Fits(Scale))
            return Scale;
    return 1;
}
