/*
 * Writes screenshots out and searches them for exact colours. FindColour scans the screen,
 * FindInClient converts to and from a window's coordinates around it, and FindBandInClient calls
 * that for single rows, then for the band it chose.
 */
#include "Screenshot.h"

#include <algorithm>
#include <fstream>

#include "Desktop.h"

void TShot::Save(const std::string& Path) const
{
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << Width << ' ' << Height << "\n255\n";
    for (std::uint32_t P : Pixels) {
        const char RGB[3] = {char(P >> 16), char(P >> 8), char(P)};
        Out.write(RGB, 3);
    }
}

TBounds FindColour(const TShot& Shot, std::uint32_t Colour, int Left, int Top, int Right, int Bottom)
{
    TBounds B;
    for (int Y = std::max(Top, 0); Y <= std::min(Bottom, Shot.Height - 1); ++Y)
        for (int X = std::max(Left, 0); X <= std::min(Right, Shot.Width - 1); ++X) {
            if (Shot.Pixel(X, Y) != Colour)
                continue;
            // The first hit sets all four edges, since min against the initial zeros would pin
            // Left and Top to 0.
            if (!B.Found) {
                B = TBounds{true, X, Y, X, Y};
                continue;
            }
            B.Left = std::min(B.Left, X);
            B.Right = std::max(B.Right, X);
            B.Top = std::min(B.Top, Y);
            B.Bottom = std::max(B.Bottom, Y);
        }
    return B;
}

TBounds FindInClient(const TShot& Shot, const TWindow& Client, std::uint32_t Colour, int Top, int Bottom)
{
    TBounds B = FindColour(Shot, Colour, Client.Left, Client.Top + Top, Client.Left + Client.Width - 1, Client.Top + Bottom);
    // The shift happens even when nothing was found, so check Found before using the edges.
    B.Left -= Client.Left;
    B.Right -= Client.Left;
    B.Top -= Client.Top;
    B.Bottom -= Client.Top;
    return B;
}

TBounds FindBandInClient(const TShot& Shot, const TWindow& Client, std::uint32_t Colour, int Top, int Bottom)
{
    int BandTop = 0, BandRows = 0;
    // The extra step past Bottom closes a band that touches it. With hits on rows 3 and 10 to 36,
    // Y = 37 sees Rows = 27 and sets BandTop to 10; of equal bands the upper wins.
    for (int Y = Top, Rows = 0; Y <= Bottom + 1; ++Y) {
        const bool Holds = Y <= Bottom && FindInClient(Shot, Client, Colour, Y, Y).Found;
        if (Holds) {
            ++Rows;
            continue;
        }
        if (Rows > BandRows) {
            BandRows = Rows;
            BandTop = Y - Rows;
        }
        Rows = 0;
    }
    return BandRows == 0 ? TBounds{} : FindInClient(Shot, Client, Colour, BandTop, BandTop + BandRows - 1);
}

bool FindClientByItsColour(const TShot& Shot, std::uint32_t Colour, int Width, int Height, TWindow& Client)
{
    for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 0, Run = 0; X < Shot.Width; ++X) {
            Run = Shot.Pixel(X, Y) == Colour ? Run + 1 : 0;
            if (Run != Width || (X + 1 < Shot.Width && Shot.Pixel(X + 1, Y) == Colour))
                continue;
            int Bottom = Y;
            while (Bottom + 1 < Shot.Height && Shot.Pixel(X, Bottom + 1) == Colour)
                ++Bottom;
            // Top is counted up from the bottom, so the matching row need not be the client's
            // first. With Width 4, a run ending at X = 9 gives Left 6.
            Client = TWindow{0, "", X + 1 - Width, Bottom + 1 - Height, Width, Height};
            return Client.Top >= 0;
        }
    return false;
}
