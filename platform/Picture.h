// Pictures: a bitmap of 0xRRGGBB pixels, top row first, loaded from a 24-bit
// uncompressed BMP file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitmap {
public:
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // Width * Height, row by row from the top

    std::uint32_t Pixel(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    bool Empty() const { return Width == 0 || Height == 0; }
    // The colour a transparent picture does not draw: its bottom-left pixel's.
    std::uint32_t TransparentColor() const { return Pixel(0, Height - 1); }
    // Raises Exception when the data is not a 24-bit uncompressed BMP.
    void LoadFromBmp(const unsigned char* Data, std::size_t Size);
};

class TPicture {
public:
    TBitmap Bitmap;

    int Width() const { return Bitmap.Width; }
    int Height() const { return Bitmap.Height; }
    void Assign(const TPicture& Source) { Bitmap = Source.Bitmap; }
};
