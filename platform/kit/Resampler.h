// The game's picture on a screen of another density than the one it was
// drawn for: each of the screen's pixels shows the game's pixels averaged
// over the part of them it covers. At a whole scale every game pixel becomes
// a block of whole screen pixels, as it always was; in between an edge is a
// pixel of the two colours mixed, never a game pixel one screen pixel wider
// than its neighbour; below 1 (a page fitted to a phone) every game pixel
// under a screen pixel counts. Pixels are 32 bits and each of their four
// bytes is averaged on its own, so any byte order the painters use will do.
#pragma once

#include <cstdint>
#include <vector>

#include "ChangedAreas.h"
#include "ScreenScale.h"

class TResampler {
public:
    // A picture of Width x Height game pixels shown at Scale, Least at the
    // smallest: a desktop never shows the game smaller than it was drawn, a
    // page fitted to a phone may (Least 0).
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
                  const TArea& Area);

private:
    // Which game pixels a screen pixel shows along one axis: Count of them
    // from First, their shares (of 256 in all) in FShares from Share on, the
    // first's also in Near. At 1 or more a screen pixel is at most one game
    // pixel wide: it shows one, or parts of two.
    struct TSpan {
        int First = 0, Count = 0, Share = 0;
        std::uint32_t Near = 256;
    };
    static std::vector<TSpan> Spans(int GamePixels, int ScreenPixels, double Scale, std::vector<int>& Shares);
    void Enlarge(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch, int Left,
                 int Top, int Right, int Bottom);
    void Shrink(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch, int Left,
                int Top, int Right, int Bottom) const;

    double FScale;
    bool FWhole;  // a whole scale: every screen pixel shows one game pixel
    int FGameWidth, FWidth, FHeight;
    std::vector<int> FShares;  // before the spans, which fill it
    std::vector<TSpan> FX, FY;
    std::vector<std::uint32_t> FRow;  // two game rows mixed, kept so that a frame allocates nothing
};
