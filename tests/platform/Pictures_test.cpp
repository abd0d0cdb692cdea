// The committed pictures, read byte by byte: the format the game's loader
// expects, white at the bottom-left (the transparent colour), only the pure
// colours each picture may use, and the shapes the rules and the player rely on.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Assets.h"
#include "platform/Picture.h"

namespace {

// Written as 0xRRGGBB, which is what LE makes of a pixel's three bytes stored blue, green, red: FF
// 00 00 reads as 0x0000FF, Blue.
constexpr std::uint32_t White = 0xFFFFFF, Blue = 0x0000FF, Yellow = 0xFFFF00, Grey = 0x808080;

// A file that cannot be opened gives an empty vector, not an error; the size check in the first
// test or the bounds check in LE then fails the test.
std::vector<unsigned char> ReadAsset(const std::string& Name)
{
    std::ifstream In(std::string(ZARNOK_ASSETS_DIR) + "/" + Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Goes from the last byte down, so the first byte ends up lowest: 1E 01 gives 0x011E, 286. Reading
// past the end throws, and Bytes may be at most 4.
std::uint32_t LE(const std::vector<unsigned char>& B, std::size_t At, int Bytes)
{
    std::uint32_t V = 0;
    for (int I = Bytes - 1; I >= 0; --I)
        V = (V << 8) | B.at(At + I);
    return V;
}

// A picture decoded straight from the file, independently of the game's loader.
struct TPixels {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> P;

    // Row 0 is the top one. Nothing is checked here, so callers keep X and Y inside the picture.
    std::uint32_t At(int X, int Y) const { return P[std::size_t(Y) * Width + X]; }
    std::vector<int> Columns(int Y, std::uint32_t Colour) const
    {
        std::vector<int> Xs;
        for (int X = 0; X < Width; ++X)
            if (At(X, Y) == Colour)
                Xs.push_back(X);
        return Xs;
    }
    // First and last column that is not white, or {-1, -1}.
    std::pair<int, int> Extent(int Y) const
    {
        // L is set once, at the first coloured pixel, and R moves on with each later one, so white
        // gaps inside a shape do not shorten its extent.
        int L = -1, R = -1;
        for (int X = 0; X < Width; ++X)
            if (At(X, Y) != White) {
                if (L < 0)
                    L = X;
                R = X;
            }
        return {L, R};
    }
    // A column whose mirror falls outside the picture is compared with white, so a shape may be
    // symmetric about a column that is not the picture's middle.
    bool SymmetricAbout(int Axis) const
    {
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) {
                const int Mirror = 2 * Axis - X;
                const std::uint32_t Other = Mirror >= 0 && Mirror < Width ? At(Mirror, Y) : White;
                if (At(X, Y) != Other)
                    return false;
            }
        return true;
    }
};

// Takes the sizes and the pixel offset from the header without checking them; the first test does
// that. Rows are pushed top first, the order At indexes.
TPixels Decode(const std::vector<unsigned char>& B)
{
    TPixels Pic;
    Pic.Width = int(LE(B, 18, 4));
    Pic.Height = int(LE(B, 22, 4));
    // Each stored row is padded to a multiple of four bytes: 130 pixels take 390 bytes, stored as
    // 392.
    const std::size_t Offset = LE(B, 10, 4), Stride = (std::size_t(Pic.Width) * 3 + 3) / 4 * 4;
    for (int Y = 0; Y < Pic.Height; ++Y)
        for (int X = 0; X < Pic.Width; ++X) {
            // The file holds the bottom row first, so in a picture 94 high Y = 0 reads stored row
            // 93.
            const std::size_t At = Offset + (Pic.Height - 1 - Y) * Stride + 3 * X;
            Pic.P.push_back(LE(B, At, 3));
        }
    return Pic;
}

struct TPictureCase {
    const char* File;
    const TEmbeddedFile& Embedded;
    int Width, Height;
    // The colours allowed, not required: a picture lacking one of them still passes.
    std::set<std::uint32_t> Colours;
};

const TPictureCase Pictures[] = {
    {"alien.bmp", AlienBmp, 130, 27, {White, Blue, Yellow}},
    {"player.bmp", PlayerBmp, 51, 94, {White, Blue}},
    {"shot.bmp", ShotBmp, 9, 15, {White, Grey}},
};

}  // namespace

TEST(Pictures, EachIsAnUncompressed24BitBottomUpBitmapWithItsOwnColours)
{
    for (const TPictureCase& C : Pictures) {
        SCOPED_TRACE(C.File);
        const std::vector<unsigned char> B = ReadAsset(C.File);
        // 14 bytes of file header and 40 of info header; without them the reads below would throw.
        ASSERT_GE(B.size(), 54u);
        EXPECT_EQ(B[0], 'B');
        EXPECT_EQ(B[1], 'M');
        EXPECT_EQ(LE(B, 2, 4), B.size());
        EXPECT_EQ(LE(B, 14, 4), 40u);                   // BITMAPINFOHEADER
        EXPECT_EQ(int(LE(B, 18, 4)), C.Width);
        EXPECT_EQ(int(LE(B, 22, 4)), C.Height);         // positive: bottom-up
        EXPECT_EQ(LE(B, 28, 2), 24u);
        EXPECT_EQ(LE(B, 30, 4), 0u);                    // uncompressed
        const std::size_t Stride = (std::size_t(C.Width) * 3 + 3) / 4 * 4;
        // No byte missing or left over: for the alien, 27 rows of 392 bytes, 10584 after the
        // offset.
        ASSERT_EQ(B.size(), LE(B, 10, 4) + Stride * C.Height);

        const TPixels Pic = Decode(B);
        EXPECT_EQ(Pic.At(0, C.Height - 1), White) << "the transparent colour";
        for (std::uint32_t P : Pic.P)
            ASSERT_EQ(C.Colours.count(P), 1u) << std::hex << P;

        // What the game shows is the committed file, read by its own loader.
        EXPECT_EQ(std::vector<unsigned char>(C.Embedded.Data, C.Embedded.Data + C.Embedded.Size), B);
        // The loader has to agree with Decode on row order and colour layout as well as on the
        // colours.
        TBitmap Loaded;
        Loaded.LoadFromBmp(C.Embedded.Data, C.Embedded.Size);
        EXPECT_EQ(Loaded.Pixels, Pic.P);
    }
}

TEST(Pictures, TheShotIsAGreyFiveByTenBlock)
{
    const TPixels Shot = Decode(ReadAsset("shot.bmp"));
    for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 0; X < Shot.Width; ++X) {
            // Five columns by ten rows, with white margins of two columns on each side, three rows
            // above and two below.
            const bool InBlock = X >= 2 && X <= 6 && Y >= 3 && Y <= 12;
            EXPECT_EQ(Shot.At(X, Y), InBlock ? Grey : White) << X << ", " << Y;
        }
}

TEST(Pictures, TheAlienIsASymmetricSaucerWithBandLightsAndBars)
{
    const TPixels A = Decode(ReadAsset("alien.bmp"));
    ASSERT_EQ(A.Width, 130);
    // Column 1 pairs with 129; column 0 would pair with 130, outside the picture, so it has to be
    // white.
    EXPECT_TRUE(A.SymmetricAbout(65));

    // The blue lens fills nearly the whole picture.
    EXPECT_LE(A.Extent(13).first, 2);
    // An all-white row has extent -1, which passes the check on the left edge but fails this one.
    EXPECT_GE(A.Extent(13).second, 127);
    EXPECT_NE(A.Extent(1).first, -1);
    EXPECT_NE(A.Extent(25).first, -1);

    // Yellow only on the band, the two rows of lights and the two bars.
    std::set<int> YellowRows;
    for (int Y = 0; Y < A.Height; ++Y)
        if (!A.Columns(Y, Yellow).empty())
            YellowRows.insert(Y);
    EXPECT_EQ(YellowRows, (std::set<int>{2, 8, 9, 12, 13, 16, 17, 24}));

    for (int Y : {12, 13}) {
        SCOPED_TRACE(Y);
        const auto [L, R] = A.Extent(Y);
        // Four blue pixels at each end, yellow between: an extent of 1 to 129 would be yellow from
        // 5 to 125.
        for (int X = L; X <= R; ++X)
            EXPECT_EQ(A.At(X, Y), X < L + 4 || X > R - 4 ? Blue : Yellow) << X;
    }

    for (int Top : {8, 16}) {
        SCOPED_TRACE(Top);
        const std::vector<int> Xs = A.Columns(Top, Yellow);
        EXPECT_EQ(A.Columns(Top + 1, Yellow), Xs) << "lights are two rows high";
        ASSERT_EQ(Xs.size(), 24u) << "twelve lights two pixels wide";
        // Columns lists from left to right, so each two entries are one light; the size asserted
        // above keeps I + 1 in range.
        for (std::size_t I = 0; I < Xs.size(); I += 2) {
            EXPECT_EQ(Xs[I + 1], Xs[I] + 1);
            if (I > 0) {
                // At least one column between lights: after one ending at 11, the next starts at
                // 13 or later.
                EXPECT_GT(Xs[I], Xs[I - 1] + 1) << "lights apart";
            }
        }
        EXPECT_LT(Xs.front(), 30) << "spread over the width";
        EXPECT_GT(Xs.back(), 100);
    }

    struct Bar {
        int Y, Length;
    };
    // Odd lengths centre on column 65: 35 pixels run from 48 to 82 and 37 from 47 to 83, both
    // pairs adding up to 130.
    for (Bar B : {Bar{2, 35}, Bar{24, 37}}) {
        SCOPED_TRACE(B.Y);
        const std::vector<int> Xs = A.Columns(B.Y, Yellow);
        ASSERT_EQ(int(Xs.size()), B.Length);
        // The count equals the span only if no column between the ends is missing.
        EXPECT_EQ(Xs.back() - Xs.front() + 1, B.Length) << "one unbroken bar";
        EXPECT_EQ(Xs.front() + Xs.back(), 130) << "centred";
        EXPECT_EQ(A.At(Xs.front() - 1, B.Y), Blue) << "on the saucer";
    }
}

TEST(Pictures, ThePlayerIsASymmetricRocketFromTipToBase)
{
    const TPixels P = Decode(ReadAsset("player.bmp"));
    ASSERT_EQ(P.Height, 94);
    EXPECT_TRUE(P.SymmetricAbout(25));

    EXPECT_EQ(P.Columns(0, Blue), std::vector<int>{25}) << "a one-pixel tip";
    int Widest = 1;
    // Equal widths may follow each other. Each row is compared with the one just above, so a
    // single narrow row fails once, not in all the rows below it.
    for (int Y = 1; Y <= 88; ++Y) {
        const auto [L, R] = P.Extent(Y);
        EXPECT_GE(R - L + 1, Widest) << "widens downwards, row " << Y;
        Widest = R - L + 1;
    }
    // The full width is the base's alone: the slope above it stays narrower.
    const auto [L87, R87] = P.Extent(87);
    // With the loop above, this keeps every row from 1 to 87 narrower than the base.
    EXPECT_LT(R87 - L87 + 1, 49) << "row 87 is still the slope";
    for (int Y = 88; Y <= 92; ++Y)
        EXPECT_EQ(P.Extent(Y), std::make_pair(1, 49)) << "the 49-pixel base, row " << Y;
    EXPECT_EQ(P.Columns(93, White).size(), 51u) << "the lowest row is all white";

    // The nose is hollow: only its outline is blue.
    for (int Y = 6; Y <= 15; ++Y) {
        const auto [L, R] = P.Extent(Y);
        // Exactly two blue pixels, at the two ends of the row, so a filled row or a single point
        // fails.
        EXPECT_EQ(P.Columns(Y, Blue), (std::vector<int>{L, R})) << Y;
    }
}
