// The game's picture on a screen denser than the one it was drawn for: each
// of the screen's pixels shows the game's pixels averaged over the part of
// them it covers. At a whole scale every game pixel becomes a block of whole
// screen pixels, as it always was; in between an edge is a pixel of the two
// colours mixed, never a game pixel one screen pixel wider than its
// neighbour. Pixels are 32 bits and each of their four bytes is averaged on
// its own, so any byte order the painters use will do.
#pragma once

#include <cstdint>
#include <vector>

#include "ChangedAreas.h"

class TResampler {
public:
    // A picture of Width x Height game pixels shown at Scale, Least at the
    // smallest: a desktop never shows the game smaller than it was drawn, a
    // page fitted to a phone may (Least 0), each screen pixel then the
    // average of all the game pixels under it.
    TResampler(int Width, int Height, double Scale, double Least = 1);

    double Scale() const { return FScale; }
    // The screen pixels the picture takes: round(Width x Scale) by round(Height x Scale).
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // The screen pixels that show some of Area's game pixels.
    TArea Covering(const TArea& Area) const;

    // Screen pixels Area (in the screen's pixels) of Target from the game's
    // picture Source. Pitches are in bytes.
    void Resample(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch,
                  const TArea& Area) const;

private:
    // Which game pixels a screen pixel shows along one axis: First with the
    // weight Near (of 256), and the one after it with the rest.
    struct TTap {
        int First = 0;
        int Near = 256;
    };
    static std::vector<TTap> Taps(int GamePixels, int ScreenPixels, double Scale);

    // Below 1 a screen pixel covers more than one game pixel along an axis:
    // Count of them from First, their weights (of 256 in all) from Weight on.
    struct TSpan {
        int First = 0, Count = 0, Weight = 0;
    };
    static std::vector<TSpan> Spans(int GamePixels, int ScreenPixels, double Scale, std::vector<int>& Weights);
    void Shrink(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch, int Left,
                int Top, int Right, int Bottom) const;

    double FScale;
    int FWidth, FHeight;
    std::vector<TTap> FX, FY;
    std::vector<TSpan> FSpansX, FSpansY;
    std::vector<int> FWeights;
};

// The scale a window Width x Height (its frame included, at 1) is shown at
// on a desktop that asks for Asked, in a work area of AreaWidth x AreaHeight:
// Asked, where the window fits; else the largest quarter step that does; 1
// at least, since the game is never drawn smaller than it was designed.
double FittingScale(double Asked, int Width, int Height, int AreaWidth, int AreaHeight);

// A length at a scale, rounded to whole pixels.
int Scaled(int Pixels, double Scale);
