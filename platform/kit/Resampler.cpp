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

TResampler::TResampler(int Width, int Height, double Scale, double Least)
    : FScale(std::max(Least, Scale)),
      FWhole(FScale == std::floor(FScale)),
      FGameWidth(Width),
      FWidth(Scaled(Width, FScale)),
      FHeight(Scaled(Height, FScale)),
      FX(Spans(Width, FWidth, FScale, FShares)),
      FY(Spans(Height, FHeight, FScale, FShares)),
      FRow(static_cast<std::size_t>(std::max(0, Width)))
{
}

// Each game pixel's share of a screen pixel, rounded where the running sum
// is, so that the shares add up to 256 exactly. The last screen pixel may
// reach past the picture's edge (round(574 x 1.25) is 718, not 717.5): the
// edge's pixel then takes the rest.
std::vector<TResampler::TSpan> TResampler::Spans(int GamePixels, int ScreenPixels, double Scale,
                                                 std::vector<int>& Shares)
{
    std::vector<TSpan> Spans(static_cast<std::size_t>(std::max(0, ScreenPixels)));
    for (int D = 0; D < ScreenPixels; ++D) {
        const double Start = D / Scale, End = (D + 1) / Scale;
        TSpan& Span = Spans[static_cast<std::size_t>(D)];
        Span.First = std::min(static_cast<int>(std::floor(Start + Spare)), GamePixels - 1);
        Span.Share = static_cast<int>(Shares.size());
        for (int G = Span.First, Given = 0; Given < 256; ++G) {
            const double Until = G + 1 >= GamePixels ? End : std::min<double>(G + 1, End);
            const int Upto = static_cast<int>(256 * (Until - Start) / (End - Start) + 0.5);
            Shares.push_back(Upto - Given);
            ++Span.Count;
            Given = Upto;
        }
        Span.Near = static_cast<std::uint32_t>(Shares[static_cast<std::size_t>(Span.Share)]);
    }
    return Spans;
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
    if (FScale < 1)
        Shrink(Source, SourcePitch, Target, TargetPitch, Left, Top, Right, Bottom);
    else
        Enlarge(Source, SourcePitch, Target, TargetPitch, Left, Top, Right, Bottom);
}

// One game pixel or two along each axis.
void TResampler::Enlarge(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch,
                         int Left, int Top, int Right, int Bottom)
{
    for (int Y = Top; Y < Bottom; ++Y) {
        auto* To = const_cast<std::uint32_t*>(Row(Target, TargetPitch, Y));
        const TSpan& Down = FY[static_cast<std::size_t>(Y)];
        // A row that shows the same game rows as the one above it is that
        // row again: two of every three at a scale of 3.
        if (Y > Top && Down.First == FY[static_cast<std::size_t>(Y - 1)].First &&
            Down.Near == FY[static_cast<std::size_t>(Y - 1)].Near) {
            std::memcpy(To + Left, Row(Target, TargetPitch, Y - 1) + Left,
                        static_cast<std::size_t>(Right - Left) * sizeof *To);
            continue;
        }
        const std::uint32_t* Upper = Row(Source, SourcePitch, Down.First);
        if (FWhole) {
            // Each game pixel a block of whole screen pixels: nothing to mix.
            for (int X = Left; X < Right; ++X)
                To[X] = Upper[FX[static_cast<std::size_t>(X)].First];
            continue;
        }
        // Down first, each game column once, into a row of the game's
        // width; then across, from that row.
        const std::uint32_t* Mixed = Upper;
        if (Down.Near != 256) {
            const std::uint32_t* Lower = Row(Source, SourcePitch, Down.First + 1);
            const int From = FX[static_cast<std::size_t>(Left)].First;
            const int Last = std::min(FX[static_cast<std::size_t>(Right - 1)].First + 1, FGameWidth - 1);
            for (int X = From; X <= Last; ++X)
                FRow[static_cast<std::size_t>(X)] = Mix(Upper[X], Lower[X], Down.Near);
            Mixed = FRow.data();
        }
        for (int X = Left; X < Right; ++X) {
            const TSpan& Across = FX[static_cast<std::size_t>(X)];
            const std::uint32_t Share = Across.Near;
            To[X] = Share == 256 ? Mixed[Across.First] : Mix(Mixed[Across.First], Mixed[Across.First + 1], Share);
        }
    }
}

// Below 1 each byte is the sum of the game's bytes by their shares across
// and down: at most 255 x 65536, well inside 32 bits.
void TResampler::Shrink(const std::uint32_t* Source, int SourcePitch, std::uint32_t* Target, int TargetPitch,
                        int Left, int Top, int Right, int Bottom) const
{
    for (int Y = Top; Y < Bottom; ++Y) {
        const TSpan& Down = FY[static_cast<std::size_t>(Y)];
        auto* To = const_cast<std::uint32_t*>(Row(Target, TargetPitch, Y));
        for (int X = Left; X < Right; ++X) {
            const TSpan& Across = FX[static_cast<std::size_t>(X)];
            std::uint32_t Sum[4] = {0x8000, 0x8000, 0x8000, 0x8000};
            for (int J = 0; J < Down.Count; ++J) {
                const std::uint32_t* From = Row(Source, SourcePitch, Down.First + J) + Across.First;
                const auto High = static_cast<std::uint32_t>(FShares[static_cast<std::size_t>(Down.Share + J)]);
                for (int I = 0; I < Across.Count; ++I) {
                    const std::uint32_t Share =
                        High * static_cast<std::uint32_t>(FShares[static_cast<std::size_t>(Across.Share + I)]);
                    for (int B = 0; B < 4; ++B)
                        Sum[B] += ((From[I] >> (8 * B)) & 0xFF) * Share;
                }
            }
            To[X] = (Sum[0] >> 16) | ((Sum[1] >> 16) << 8) | ((Sum[2] >> 16) << 16) | ((Sum[3] >> 16) << 24);
        }
    }
}
