#include "ScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Desktop.h"

TShot ClientOf(const TShot& Shot, const TWindow& W)
{
    TShot Part;
    Part.Width = W.Width;
    Part.Height = W.Height;
    Part.Time = Shot.Time;
    Part.Pixels.reserve(static_cast<std::size_t>(W.Width) * W.Height);
    for (int Y = 0; Y < W.Height; ++Y)
        for (int X = 0; X < W.Width; ++X)
            Part.Pixels.push_back(Shot.Pixel(W.Left + X, W.Top + Y));
    return Part;
}

namespace {

// One byte of screen pixel (X, Y) in exact arithmetic: the game's pixels
// under it weighed by how much of it each covers; past the game's last row
// or column (round(574 x 1.25) is 718) the edge goes on.
double AreaAverage(const TShot& Game, double Scale, int X, int Y, int Shift)
{
    const double Left = X / Scale, Right = (X + 1) / Scale, Top = Y / Scale, Bottom = (Y + 1) / Scale;
    double Sum = 0;
    for (int GY = static_cast<int>(std::floor(Top)); GY < Bottom; ++GY)
        for (int GX = static_cast<int>(std::floor(Left)); GX < Right; ++GX) {
            const double Wide = std::min<double>(GX + 1, Right) - std::max<double>(GX, Left);
            const double High = std::min<double>(GY + 1, Bottom) - std::max<double>(GY, Top);
            const std::uint32_t P = Game.Pixel(std::min(GX, Game.Width - 1), std::min(GY, Game.Height - 1));
            Sum += Wide * High * ((P >> Shift) & 0xFF);
        }
    return Sum * Scale * Scale;
}

}  // namespace

TPictureError AgainstAreaAverage(const TShot& Screen, const TShot& Game, double Scale)
{
    TPictureError Error;
    for (int Y = 0; Y < Screen.Height; ++Y)
        for (int X = 0; X < Screen.Width; ++X) {
            std::uint32_t Expected = 0;
            int Worst = 0;
            for (int Shift = 0; Shift < 24; Shift += 8) {
                const int Byte = static_cast<int>(std::lround(AreaAverage(Game, Scale, X, Y, Shift)));
                Expected |= static_cast<std::uint32_t>(Byte) << Shift;
                Worst = std::max(Worst, std::abs(static_cast<int>((Screen.Pixel(X, Y) >> Shift) & 0xFF) - Byte));
            }
            if (Worst > Error.Worst)
                Error = TPictureError{Worst, X, Y, Screen.Pixel(X, Y), Expected};
        }
    return Error;
}

TShot Moved(const TShot& Game, const TBounds& From, int Left, int Top, std::uint32_t Background)
{
    TShot To = Game;
    for (int Y = From.Top; Y <= From.Bottom; ++Y)
        for (int X = From.Left; X <= From.Right; ++X)
            To.Pixels[static_cast<std::size_t>(Y) * To.Width + X] = Background;
    for (int Y = From.Top; Y <= From.Bottom; ++Y)
        for (int X = From.Left; X <= From.Right; ++X) {
            const int ToX = X - From.Left + Left, ToY = Y - From.Top + Top;
            if (ToX >= 0 && ToY >= 0 && ToX < To.Width && ToY < To.Height)
                To.Pixels[static_cast<std::size_t>(ToY) * To.Width + ToX] = Game.Pixel(X, Y);
        }
    return To;
}
