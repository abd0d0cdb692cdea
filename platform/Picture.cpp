/*
 * Decodes a BMP held in memory into top-down 0xRRGGBB pixels. The header and the extent of the
 * pixel data are checked before any member changes, so a rejected file leaves the earlier bitmap
 * as it was.
 */
#include "Picture.h"

#include "System.h"

namespace {

std::uint32_t ReadLE(const unsigned char* P, int Bytes)
{
    std::uint32_t V = 0;
    for (int I = Bytes - 1; I >= 0; --I)
        V = (V << 8) | P[I];
    return V;
}

}  // namespace

void TBitmap::LoadFromBmp(const unsigned char* Data, std::size_t Size)
{
    const std::size_t FileHeader = 14, InfoHeader = 40;
    if (Size < FileHeader + InfoHeader || Data[0] != 'B' || Data[1] != 'M')
        throw Exception("Bitmap image is not valid");
    const std::uint32_t Offset = ReadLE(Data + 10, 4);
    const auto W = static_cast<std::int32_t>(ReadLE(Data + 18, 4));
    const auto H = static_cast<std::int32_t>(ReadLE(Data + 22, 4));
    const std::uint32_t Bits = ReadLE(Data + 28, 2);
    const std::uint32_t Compression = ReadLE(Data + 30, 4);
    // The lower limit on H also keeps the negation below from overflowing.
    if (Bits != 24 || Compression != 0 || W <= 0 || H == 0 || W > 4096 || H > 4096 || H < -4096)
        throw Exception("Bitmap image is not valid");

    // A positive height means the bottom row is stored first, a negative one the top row.
    const bool BottomUp = H > 0;
    const int Rows = BottomUp ? H : -H;
    // Rows are padded to 4 bytes: 5 pixels take 15 bytes, stored as 16.
    const std::size_t Stride = (static_cast<std::size_t>(W) * 3 + 3) / 4 * 4;
    if (Offset > Size || Size - Offset < Stride * Rows)
        throw Exception("Bitmap image is not valid");

    Width = W;
    Height = Rows;
    Pixels.assign(static_cast<std::size_t>(W) * Rows, 0);
    for (int Y = 0; Y < Rows; ++Y) {
        const unsigned char* Row = Data + Offset + Stride * (BottomUp ? Rows - 1 - Y : Y);
        for (int X = 0; X < W; ++X) {
            const unsigned char* P = Row + 3 * X;  // stored blue, green, red
            Pixels[static_cast<std::size_t>(Y) * W + X] = (std::uint32_t(P[2]) << 16) | (std::uint32_t(P[1]) << 8) | P[0];
        }
    }
}
