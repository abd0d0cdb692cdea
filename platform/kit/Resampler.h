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
#include "ScreenScale.h"

class TResampler {
public:
    // A picture of Width x Height game pixels shown at Scale (1 or more).
    TResampler(int Width, int Height, double Scale);

    double Scale() const { return FScale; }
    // The screen pixels the picture takes: round(Width x Scale) by round(Height x Scale).
    int Width() const { return static_cast<int>(FX.size()); }
    int Height() const { return static_cast<int>(FY.size()); }

    // The screen pixels that show some of Area's game pixels.
    TArea Covering(const TArea& Area) const;

    // Screen pixels Area (in the screen's pixels) of Target from the game's
    // picture Source. Pitches are in bytes.
    void Resample(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch,
                  const TArea& Area);

private:
    // Which game pixels a screen pixel shows along one axis: First with the
    // weight Near (of 256), and the one after it with the rest.
    struct TTap {
        int First = 0;
        int Near = 256;
    };
    static std::vector<TTap> Taps(int GamePixels, int ScreenPixels, double Scale);

    double FScale;
    bool FWhole;  // a whole scale: every screen pixel shows one game pixel
    int FGameWidth;
    std::vector<TTap> FX, FY;
    std::vector<std::uint32_t> FRow;  // two game rows mixed, kept so that a frame allocates nothing
};
