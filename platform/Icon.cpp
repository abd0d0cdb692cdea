/*
 * Turns the first image of an icon file into top-down 0xAARRGGBB pixels. The directory entry says
 * where the image lies, its header fixes where palette, colour rows and mask rows start, and each
 * pixel is then looked up through mask and palette. Reads go through a bounds-checked reader, and
 * the icon's own fields are written last, so a rejected file leaves the earlier picture in place.
 */
#include "Icon.h"

#include <utility>

#include "System.h"

namespace {

[[noreturn]] void Invalid()
{
    throw Exception("Icon image is not valid");
}

// Little-endian reads that refuse to run past the end of the data.
struct TReader {
    const unsigned char* Data;
    std::size_t Size;

    std::uint32_t Get(std::size_t At, int Bytes) const
    {
        // Size - At is taken only once At is known to be within Size, so the unsigned subtraction
        // can't wrap, as a sum At + Bytes could.
        if (At > Size || Size - At < static_cast<std::size_t>(Bytes))
            Invalid();
        std::uint32_t V = 0;
        for (int I = Bytes - 1; I >= 0; --I)
            V = (V << 8) | Data[At + I];
        return V;
    }
};

}  // namespace

// Reads the first image of the file: a palette picture (1, 4 or 8 bits) with
// its transparency mask, stored bottom-up at twice its height.
void TIcon::LoadFromIco(const unsigned char* Data, std::size_t Size)
{
    const TReader R{Data, Size};
    if (R.Get(0, 2) != 0 || R.Get(2, 2) != 1 || R.Get(4, 2) == 0)
        Invalid();
    // The first directory entry follows the 6-byte header; its data size sits 8 bytes in and its
    // file offset 12.
    const std::uint32_t ImageSize = R.Get(6 + 8, 4);
    const std::uint32_t Offset = R.Get(6 + 12, 4);
    if (Offset > Size || Size - Offset < ImageSize)
        Invalid();
    const TReader Dib{Data + Offset, ImageSize};

    // A PNG inside the icon starts with 0x89 'P', which no header size matches.
    const std::uint32_t HeaderSize = Dib.Get(0, 4);
    const auto W = static_cast<std::int32_t>(Dib.Get(4, 4));
    const auto DoubleH = static_cast<std::int32_t>(Dib.Get(8, 4));
    const std::uint32_t Bits = Dib.Get(14, 2);
    const std::uint32_t Compression = Dib.Get(16, 4);
    std::uint32_t Colours = Dib.Get(32, 4);
    if (HeaderSize < 40 || HeaderSize > ImageSize || W <= 0 || W > 256 || DoubleH <= 0 || DoubleH > 512 ||
        DoubleH % 2 != 0 || Compression != 0 || (Bits != 1 && Bits != 4 && Bits != 8))
        Invalid();
    // A count of zero means a full palette, for example 16 colours at 4 bits.
    if (Colours == 0 || Colours > (1u << Bits))
        Colours = 1u << Bits;
    const int H = DoubleH / 2;

    const std::size_t PaletteAt = HeaderSize;
    // Rows are padded to 32 bits: 20 pixels at 4 bits are 80 bits, rounded up to 96, so 12 bytes;
    // their mask row takes 4.
    const std::size_t ColourStride = (static_cast<std::size_t>(W) * Bits + 31) / 32 * 4;
    const std::size_t MaskStride = (static_cast<std::size_t>(W) + 31) / 32 * 4;
    const std::size_t ColourAt = PaletteAt + 4 * Colours;
    const std::size_t MaskAt = ColourAt + ColourStride * H;
    Dib.Get(MaskAt + MaskStride * H - 1, 1);  // the whole mask is there

    std::vector<std::uint32_t> Result(static_cast<std::size_t>(W) * H);
    for (int Y = 0; Y < H; ++Y) {
        const std::size_t Row = static_cast<std::size_t>(H - 1 - Y);
        for (int X = 0; X < W; ++X) {
            const std::uint32_t MaskByte = Dib.Get(MaskAt + Row * MaskStride + X / 8, 1);
            if (MaskByte & (0x80u >> (X % 8))) {
                Result[static_cast<std::size_t>(Y) * W + X] = 0;
                continue;
            }
            const std::size_t BitAt = static_cast<std::size_t>(X) * Bits;
            const std::uint32_t Byte = Dib.Get(ColourAt + Row * ColourStride + BitAt / 8, 1);
            // The leftmost pixel sits in the highest bits: at 4 bits, X = 0 shifts by 4 and X = 1
            // by 0.
            const std::uint32_t Index = (Byte >> (8 - Bits - BitAt % 8)) & ((1u << Bits) - 1);
            // With a shortened palette, a larger index would read colour rows as palette entries.
            if (Index >= Colours)
                Invalid();
            const std::uint32_t Rgb = Dib.Get(PaletteAt + 4 * Index, 4) & 0xFFFFFF;  // stored blue, green, red
            Result[static_cast<std::size_t>(Y) * W + X] = 0xFF000000u | Rgb;
        }
    }
    Width = W;
    Height = H;
    Pixels = std::move(Result);
}
