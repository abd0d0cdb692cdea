#include "ScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Desktop.h"

namespace {

// The game pixels a screen pixel covers along one axis, each with the part
// of the screen pixel it takes.
struct TCover {
    int Pixel;
    double Weight;
};

std::vector<std::vector<TCover>> Covers(int GamePixels, int ScreenPixels, double Scale)
{
    std::vector<std::vector<TCover>> All(static_cast<std::size_t>(ScreenPixels));
    for (int D = 0; D < ScreenPixels; ++D) {
        const double Start = D / Scale, End = (D + 1) / Scale;
        for (int G = static_cast<int>(std::floor(Start)); G < End; ++G) {
            const double Part = std::min(End, G + 1.0) - std::max(Start, static_cast<double>(G));
            if (Part > 0)
                All[static_cast<std::size_t>(D)].push_back({std::min(G, GamePixels - 1), Part * Scale});
        }
    }
    return All;
}

int Byte(std::uint32_t Pixel, int Shift)
{
    return static_cast<int>((Pixel >> Shift) & 0xFF);
}

}  // namespace

TScaledMatch MatchScaled(const TShot& Game, const TShot& Screen, double Scale)
{
    TScaledMatch Match;
    int Low[3] = {255, 255, 255}, High[3] = {0, 0, 0};
    for (const std::uint32_t P : Game.Pixels)
        for (int C = 0; C < 3; ++C) {
            Low[C] = std::min(Low[C], Byte(P, 8 * C));
            High[C] = std::max(High[C], Byte(P, 8 * C));
        }
    for (int C = 0; C < 3; ++C)
        Match.Contrast = std::max(Match.Contrast, High[C] - Low[C]);
    const double Contrast = std::max(1, Match.Contrast);

    const auto X = Covers(Game.Width, Screen.Width, Scale), Y = Covers(Game.Height, Screen.Height, Scale);
    for (int SY = 0; SY < Screen.Height; ++SY)
        for (int SX = 0; SX < Screen.Width; ++SX) {
            double Sum[3] = {0, 0, 0};
            for (const TCover& CY : Y[static_cast<std::size_t>(SY)])
                for (const TCover& CX : X[static_cast<std::size_t>(SX)]) {
                    const std::uint32_t P = Game.Pixel(CX.Pixel, CY.Pixel);
                    for (int C = 0; C < 3; ++C)
                        Sum[C] += CX.Weight * CY.Weight * Byte(P, 8 * C);
                }
            const std::uint32_t Shown = Screen.Pixel(SX, SY);
            for (int C = 0; C < 3; ++C) {
                const double Off = std::abs(Byte(Shown, 8 * C) - Sum[C]) / Contrast;
                if (Off > Match.Worst) {
                    Match.Worst = Off;
                    Match.WorstX = SX;
                    Match.WorstY = SY;
                }
            }
        }

    const int Whole = static_cast<int>(std::lround(Scale));
    if (Whole == Scale && Whole > 1)
        for (int SY = 0; SY < Screen.Height && Match.Blocks; ++SY)
            for (int SX = 0; SX < Screen.Width; ++SX)
                if (Screen.Pixel(SX, SY) != Screen.Pixel(SX / Whole * Whole, SY / Whole * Whole)) {
                    Match.Blocks = false;
                    break;
                }
    return Match;
}

TShot CutOut(const TShot& Shot, const TWindow& W)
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

TShot WithRowsShifted(const TShot& Game, int Top, int Bottom, int Shift, std::uint32_t Fill)
{
    TShot Moved = Game;
    for (int Y = std::max(0, Top); Y <= std::min(Bottom, Game.Height - 1); ++Y)
        for (int X = 0; X < Game.Width; ++X) {
            const int From = X - Shift;
            Moved.Pixels[static_cast<std::size_t>(Y) * Game.Width + X] =
                From >= 0 && From < Game.Width ? Game.Pixel(From, Y) : Fill;
        }
    return Moved;
}
