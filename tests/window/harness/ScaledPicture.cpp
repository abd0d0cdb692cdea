/*
 * Crops a window's client area from a screenshot, measures how far a scaled picture strays from
 * the area average of one at scale 1, and shifts a sprite within a picture. ClientOf's result has
 * the client's corner as its origin, as the other two expect of their pictures.
 */
#include "ScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Desktop.h"
#include "tests/kit/AreaAverage.h"

TShot ClientOf(const TShot& Shot, const TWindow& W)
{
    TShot Part;
    Part.Width = W.Width;
    Part.Height = W.Height;
    Part.Time = Shot.Time;
    Part.Pixels.reserve(static_cast<std::size_t>(W.Width) * W.Height);
    // Pixel checks no range, so W must lie wholly on the screen.
    for (int Y = 0; Y < W.Height; ++Y)
        for (int X = 0; X < W.Width; ++X)
            Part.Pixels.push_back(Shot.Pixel(W.Left + X, W.Top + Y));
    return Part;
}

TPictureError AgainstAreaAverage(const TShot& Screen, const TShot& Game, double Scale)
{
    TPictureError Error;
    const auto PixelAt = [&](int X, int Y) { return Game.Pixel(X, Y); };
    for (int Y = 0; Y < Screen.Height; ++Y)
        for (int X = 0; X < Screen.Width; ++X) {
            std::uint32_t Expected = 0;
            int Worst = 0;
            for (int Shift = 0; Shift < 24; Shift += 8) {
                const int Byte = static_cast<int>(std::lround(AreaAverage(PixelAt, Game.Width, Game.Height, Scale, X, Y, Shift)));
                Expected |= static_cast<std::uint32_t>(Byte) << Shift;
                Worst = std::max(Worst, std::abs(static_cast<int>((Screen.Pixel(X, Y) >> Shift) & 0xFF) - Byte));
            }
            // Only a strictly larger error replaces the record: among equals the first in row
            // order stays, and a perfect match leaves every field 0.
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
    // Reading from Game, not To, keeps the sprite whole where its old and new places overlap;
    // whatever falls outside the picture is dropped.
    for (int Y = From.Top; Y <= From.Bottom; ++Y)
        for (int X = From.Left; X <= From.Right; ++X) {
            const int ToX = X - From.Left + Left, ToY = Y - From.Top + Top;
            if (ToX >= 0 && ToY >= 0 && ToX < To.Width && ToY < To.Height)
                To.Pixels[static_cast<std::size_t>(ToY) * To.Width + ToX] = Game.Pixel(X, Y);
        }
    return To;
}
