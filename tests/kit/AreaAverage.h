// What a screen pixel must show of a picture at another scale, in exact
// arithmetic: one byte of screen pixel (X, Y), the picture's bytes weighed by
// how much of the pixel each of its pixels covers. Past the picture's last
// row or column (round(574 x 1.25) is 718) the edge goes on. PixelAt(X, Y)
// gives the picture's pixel; it is Width x Height.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

template <class TPixelAt>
double AreaAverage(const TPixelAt& PixelAt, int Width, int Height, double Scale, int X, int Y, int Shift)
{
    const double Left = X / Scale, Right = (X + 1) / Scale, Top = Y / Scale, Bottom = (Y + 1) / Scale;
    double Sum = 0;
    for (int GY = static_cast<int>(std::floor(Top)); GY < Bottom; ++GY)
        for (int GX = static_cast<int>(std::floor(Left)); GX < Right; ++GX) {
            const double Wide = std::min<double>(GX + 1, Right) - std::max<double>(GX, Left);
            const double High = std::min<double>(GY + 1, Bottom) - std::max<double>(GY, Top);
            const std::uint32_t P = PixelAt(std::min(GX, Width - 1), std::min(GY, Height - 1));
            Sum += Wide * High * ((P >> Shift) & 0xFF);
        }
    return Sum * Scale * Scale;
}
