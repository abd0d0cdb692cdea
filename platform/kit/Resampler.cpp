#include "Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Spare on both sides, so that a product rounded the wrong way in floating
// point never leaves out a pixel.
constexpr double Spare = 1e-6;

// Two pixels mixed byte by byte, Near of 256 parts from A: two bytes at a
// time, each with room above it for the product.
std::uint32_t Mix(std::uint32_t A, std::uint32_t B, std::uint32_t Near)
{
    if (Near == 256)
        return A;
    const std::uint32_t Far = 256 - Near;
    const std::uint32_t Odd = (((A & 0x00FF00FFu) * Near + (B & 0x00FF00FFu) * Far + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t Even =
        ((((A >> 8) & 0x00FF00FFu) * Near + ((B >> 8) & 0x00FF00FFu) * Far + 0x00800080u) >> 8) & 0x00FF00FFu;
    return Odd | (Even << 8);
}

const std::uint32_t* Row(const std::uint32_t* Pixels, int Pitch, int Y)
{
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(Pixels) +
                                                  static_cast<std::ptrdiff_t>(Y) * Pitch);
}

}  // namespace

TResampler::TResampler(int Width, int Height, double Scale)
    : FScale(std::max(1.0, Scale)),
      FWhole(FScale == std::floor(FScale)),
      FGameWidth(Width),
      FX(Taps(Width, Scaled(Width, FScale), FScale)),
      FY(Taps(Height, Scaled(Height, FScale), FScale)),
      FRow(static_cast<std::size_t>(std::max(0, Width)))
{
}

// A screen pixel is at most one game pixel wide (the scale is 1 or more), so
// it covers one game pixel or parts of two. The last screen pixel may reach
// past the picture's edge (round(574 x 1.25) is 718, not 717.5): it then shows
// the edge's pixel.
std::vector<TResampler::TTap> TResampler::Taps(int GamePixels, int ScreenPixels, double Scale)
{
    std::vector<TTap> Taps(static_cast<std::size_t>(std::max(0, ScreenPixels)));
    for (int D = 0; D < ScreenPixels; ++D) {
        const double Start = D / Scale, End = (D + 1) / Scale;
        TTap& Tap = Taps[static_cast<std::size_t>(D)];
        Tap.First = std::min(static_cast<int>(std::floor(Start + Spare)), GamePixels - 1);
        const double Boundary = Tap.First + 1;
        if (End > Boundary + Spare && Tap.First + 1 < GamePixels)
            Tap.Near = static_cast<int>(std::lround(256 * (Boundary - Start) / (End - Start)));
    }
    return Taps;
}

TArea TResampler::Covering(const TArea& Area) const
{
    if (Area.Empty())
        return TArea{};
    const int Left = std::max(0, static_cast<int>(std::floor(Area.Left * FScale - Spare)));
    const int Top = std::max(0, static_cast<int>(std::floor(Area.Top * FScale - Spare)));
    const int Right = std::min(Width(), static_cast<int>(std::ceil((Area.Left + Area.Width) * FScale + Spare)));
    const int Bottom = std::min(Height(), static_cast<int>(std::ceil((Area.Top + Area.Height) * FScale + Spare)));
    return TArea{Left, Top, Right - Left, Bottom - Top};
}

void TResampler::Resample(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch,
                          const TArea& Area)
{
    const int Left = std::max(0, Area.Left), Top = std::max(0, Area.Top);
    const int Right = std::min(Width(), Area.Left + Area.Width);
    const int Bottom = std::min(Height(), Area.Top + Area.Height);
    if (Left >= Right)
        return;
    for (int Y = Top; Y < Bottom; ++Y) {
        auto* To = const_cast<std::uint32_t*>(Row(Target, TargetPitch, Y));
        const TTap& TapY = FY[static_cast<std::size_t>(Y)];
        // A row that shows the same game rows as the one above it is that
        // row again: two of every three at a scale of 3.
        if (Y > Top && TapY.First == FY[static_cast<std::size_t>(Y - 1)].First &&
            TapY.Near == FY[static_cast<std::size_t>(Y - 1)].Near) {
            std::memcpy(To + Left, Row(Target, TargetPitch, Y - 1) + Left,
                        static_cast<std::size_t>(Right - Left) * sizeof *To);
            continue;
        }
        const std::uint32_t* Upper = Row(Source, SourcePitch, TapY.First);
        if (FWhole) {
            // Each game pixel a block of whole screen pixels: nothing to mix.
            for (int X = Left; X < Right; ++X)
                To[X] = Upper[FX[static_cast<std::size_t>(X)].First];
            continue;
        }
        // Down first, each game column once, into a row of the game's
        // width; then across, from that row.
        const std::uint32_t* Mixed = Upper;
        if (TapY.Near != 256) {
            const std::uint32_t* Lower = Row(Source, SourcePitch, TapY.First + 1);
            const int From = FX[static_cast<std::size_t>(Left)].First;
            const int Last = std::min(FX[static_cast<std::size_t>(Right - 1)].First + 1, FGameWidth - 1);
            for (int X = From; X <= Last; ++X)
                FRow[static_cast<std::size_t>(X)] = Mix(Upper[X], Lower[X], static_cast<std::uint32_t>(TapY.Near));
            Mixed = FRow.data();
        }
        for (int X = Left; X < Right; ++X) {
            const TTap& TapX = FX[static_cast<std::size_t>(X)];
            To[X] = TapX.Near == 256 ? Mixed[TapX.First]
                                     : Mix(Mixed[TapX.First], Mixed[TapX.First + 1], static_cast<std::uint32_t>(TapX.Near));
        }
    }
}
