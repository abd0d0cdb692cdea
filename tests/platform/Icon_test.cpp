// The icon loader, on a small hand-made icon and on the game's own, and what
// the game's icon shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Assets.h"
#include "platform/Icon.h"
#include "platform/System.h"

namespace {

using TBytes = std::vector<unsigned char>;

// Bytes go out lowest first, as the icon format stores its numbers: Put(B, 40, 4) appends 28 00 00
// 00 in hex. Bits of V above the given count of bytes are dropped.
void Put(TBytes& B, std::uint32_t V, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        B.push_back((V >> (8 * I)) & 0xFF);
}
// Overwrites in place in the same byte order, so the size and all later offsets stay as they were.
// At + Bytes must lie within B, as nothing here checks it.
void Poke(TBytes& B, std::size_t At, std::uint32_t V, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        B[At + I] = (V >> (8 * I)) & 0xFF;
}

// Palette entry I is (R, G, B) = (I, 0x40 + I, 0x80 + I): a swap of channels shows.
std::uint32_t PaletteColour(int I)
{
    // The channels stay apart up to I = 127, where blue reaches 0xFF; the icons drawn in these
    // tests use no index above 14.
    return (std::uint32_t(I) << 16) | (std::uint32_t(0x40 + I) << 8) | std::uint32_t(0x80 + I);
}

// Offsets into the icons MakeIco builds.
constexpr std::size_t DibAt = 22, BitsAt = DibAt + 14, CompressionAt = DibAt + 16, ColoursUsedAt = DibAt + 32;

// A one-image icon, W x H, index (X + 3 Y) % colours at (X, Y) from the top,
// transparent where Clear(X, Y).
TBytes MakeIco(int W, int H, int Bits, const std::function<bool(int, int)>& Clear)
{
    // Bits must be 1, 4 or 8, so that a pixel's index never straddles two bytes.
    const int Colours = 1 << Bits;
    // Rows are padded to whole 4-byte units. Nine pixels of 4 bits are 36 bits, so (36 + 31) / 32
    // * 4 = 8 bytes; their mask row is (9 + 31) / 32 * 4 = 4 bytes.
    const std::size_t ColourStride = (std::size_t(W) * Bits + 31) / 32 * 4, MaskStride = (std::size_t(W) + 31) / 32 * 4;
    TBytes Dib;
    Put(Dib, 40, 4);
    Put(Dib, W, 4);
    // The header's height counts the colour rows and the mask rows together, hence twice H.
    Put(Dib, 2 * H, 4);
    Put(Dib, 1, 2);
    Put(Dib, Bits, 2);
    // Sixteen bytes are written so far; the rest of the 40-byte header stays zero, which means
    // uncompressed and, for the colours used, a full palette of 1 << Bits entries.
    Dib.resize(40, 0);
    // Written lowest byte first, a colour lands as blue, green, red and a zero byte.
    for (int I = 0; I < Colours; ++I)
        Put(Dib, PaletteColour(I), 4);
    // Rows are stored bottom first, while Y counts from the top, so the loop runs backwards; the
    // mask below does the same.
    for (int Y = H - 1; Y >= 0; --Y) {
        TBytes Row(ColourStride, 0);
        for (int X = 0; X < W; ++X) {
            const int Index = (X + 3 * Y) % Colours;
            // The leftmost pixel takes the highest bits. With 4 bits, X = 0 is shifted by 4 and X
            // = 1 by 0 in the same byte; with 1 bit, X = 8 goes to byte 1, shifted by 7.
            Row[X * Bits / 8] |= Index << (8 - Bits - X * Bits % 8);
        }
        Dib.insert(Dib.end(), Row.begin(), Row.end());
    }
    for (int Y = H - 1; Y >= 0; --Y) {
        TBytes Row(MaskStride, 0);
        for (int X = 0; X < W; ++X)
            if (Clear(X, Y))
                Row[X / 8] |= 0x80 >> (X % 8);
        Dib.insert(Dib.end(), Row.begin(), Row.end());
    }

    TBytes Ico;
    Put(Ico, 0, 2);
    Put(Ico, 1, 2);
    Put(Ico, 1, 2);
    // Width and height have one byte each here, so W and H must stay below 256.
    Ico.insert(Ico.end(), {static_cast<unsigned char>(W), static_cast<unsigned char>(H), 0, 0});
    Put(Ico, 1, 2);
    Put(Ico, Bits, 2);
    // The image's length falls at byte 14 and its offset at byte 18, the two places the refusal
    // test overwrites. The offset is 22: 6 bytes of header and one 16-byte entry.
    Put(Ico, std::uint32_t(Dib.size()), 4);
    Put(Ico, DibAt, 4);
    Ico.insert(Ico.end(), Dib.begin(), Dib.end());
    return Ico;
}

bool Diagonal(int X, int Y)
{
    return X == Y;
}

}  // namespace

TEST(Icon, LoadsPaletteColoursTopRowFirstAndTheMaskAsTransparency)
{
    // Nine wide, so that both the colour rows and the mask rows are padded.
    for (int Bits : {1, 4, 8}) {
        SCOPED_TRACE(Bits);
        const int W = 9, H = 3;
        const TBytes Ico = MakeIco(W, H, Bits, Diagonal);
        TIcon Icon;
        Icon.LoadFromIco(Ico.data(), Ico.size());
        ASSERT_EQ(Icon.Width, W);
        ASSERT_EQ(Icon.Height, H);
        ASSERT_EQ(Icon.Pixels.size(), std::size_t(W * H));
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                // A transparent pixel must be 0 throughout, its colour bits too. An opaque one has
                // alpha 0xFF: with 1 bit, (1, 0) has index 1 and must read 0xFF014181.
                const std::uint32_t Expected =
                    Diagonal(X, Y) ? 0u : 0xFF000000u | PaletteColour((X + 3 * Y) % (1 << Bits));
                EXPECT_EQ(Icon.Pixels[std::size_t(Y) * W + X], Expected) << X << ", " << Y;
            }
    }
}

TEST(Icon, RefusesDataItCannotRead)
{
    // This icon is 158 bytes long: 22 before the image, 40 of header, 64 of palette, 16 of colour
    // rows and 16 of mask. An offset or length of 4000 therefore points well past its end.
    const TBytes Good = MakeIco(4, 4, 4, Diagonal);
    struct Case {
        const char* What;
        std::function<void(TBytes&)> Spoil;
    };
    const Case Cases[] = {
        {"no data", [](TBytes& B) { B.clear(); }},
        {"header only", [](TBytes& B) { B.resize(6); }},
        {"a cursor", [](TBytes& B) { Poke(B, 2, 2, 2); }},
        {"no images", [](TBytes& B) { Poke(B, 4, 0, 2); }},
        {"image beyond the end", [](TBytes& B) { Poke(B, 18, 4000, 4); }},
        {"image longer than the file", [](TBytes& B) { Poke(B, 14, 4000, 4); }},
        {"mask cut short", [](TBytes& B) { B.pop_back(); }},
        {"a PNG image", [](TBytes& B) { B[DibAt] = 0x89, B[DibAt + 1] = 'P', B[DibAt + 2] = 'N', B[DibAt + 3] = 'G'; }},
        {"24 bits", [](TBytes& B) { Poke(B, BitsAt, 24, 2); }},
        {"compressed", [](TBytes& B) { Poke(B, CompressionAt, 2, 4); }},
        {"odd doubled height", [](TBytes& B) { Poke(B, DibAt + 8, 7, 4); }},
        {"no width", [](TBytes& B) { Poke(B, DibAt + 4, 0, 4); }},
        {"huge width", [](TBytes& B) { Poke(B, DibAt + 4, 0x7FFFFFFF, 4); }},
        // Two colours declared, but the pixels use more.
        {"colour outside the palette", [](TBytes& B) { Poke(B, ColoursUsedAt, 2, 4); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // Each case spoils its own copy, so a refusal can come only from that case's change.
        TBytes Bad = Good;
        C.Spoil(Bad);
        TIcon Icon;
        EXPECT_THROW(Icon.LoadFromIco(Bad.data(), Bad.size()), Exception);
        // A refused load must also leave no half-read picture behind.
        EXPECT_TRUE(Icon.Empty());
    }
}

TEST(Icon, TheGamesIconIsA16ColourMiniatureOfTheGame)
{
    std::ifstream In(std::string(ZARNOK_ASSETS_DIR) + "/zarnok.ico", std::ios::binary);
    const TBytes File{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as no bytes, so it fails here too, before any byte is
    // indexed.
    ASSERT_EQ(File, TBytes(IconIco.Data, IconIco.Data + IconIco.Size)) << "the game carries the committed icon";
    ASSERT_GT(File.size(), BitsAt + 2);
    EXPECT_EQ(File[6], 32);
    EXPECT_EQ(File[7], 32);
    EXPECT_EQ(File[8], 16);
    EXPECT_EQ(File[BitsAt], 4);

    // The standard 16-colour palette.
    const std::uint32_t Standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int I = 0; I < 16; ++I) {
        // The palette follows the 40-byte header, blue first, so red is at At + 2.
        const std::size_t At = DibAt + 40 + 4 * I;
        EXPECT_EQ((std::uint32_t(File[At + 2]) << 16) | (File[At + 1] << 8) | File[At], Standard[I]) << I;
    }

    TIcon Icon;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);
    ASSERT_EQ(Icon.Width, 32);
    ASSERT_EQ(Icon.Height, 32);
    auto At = [&](int X, int Y) { return Icon.Pixels[std::size_t(Y) * 32 + X]; };
    // The comparison includes alpha, so a transparent pixel never counts as a colour.
    auto Count = [&](int Y, std::uint32_t Colour) {
        int N = 0;
        for (int X = 0; X < 32; ++X)
            N += At(X, Y) == Colour;
        return N;
    };
    const std::uint32_t Yellow = 0xFFFFFF00, White = 0xFFFFFFFF;

    for (auto [X, Y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(At(X, Y), 0u) << "transparent corner " << X << ", " << Y;

    // The saucer: a two-row yellow band with a row of eight dots above and below.
    std::vector<int> BandRows, DotRows;
    // Only the upper half is searched. A row there with any yellow must have exactly 8 such pixels
    // or at least 16; any other count fails.
    for (int Y = 0; Y < 16; ++Y) {
        if (Count(Y, Yellow) >= 16)
            BandRows.push_back(Y);
        else if (Count(Y, Yellow) == 8)
            DotRows.push_back(Y);
        else
            EXPECT_EQ(Count(Y, Yellow), 0) << Y;
    }
    // The counts are asserted first because the lines below index both vectors.
    ASSERT_EQ(BandRows.size(), 2u);
    EXPECT_EQ(BandRows[1], BandRows[0] + 1);
    ASSERT_EQ(DotRows.size(), 2u);
    EXPECT_LT(DotRows[0], BandRows[0]);
    EXPECT_GT(DotRows[1], BandRows[1]);
    EXPECT_EQ(At(2, BandRows[0]), 0xFF0000FF) << "blue at the band's end";

    // The rocket at the bottom centre, with a white stripe down its middle.
    EXPECT_EQ(At(15, 26), White);
    // The picture's middle lies between columns 15 and 16, so columns 13 and 18 mirror each other.
    EXPECT_EQ(At(16, 26), White);
    EXPECT_EQ(At(13, 26), 0xFF0000FF);
    EXPECT_EQ(At(18, 26), 0xFF0000FF);
    EXPECT_EQ(At(4, 26), 0u) << "beside the rocket";
}

namespace {

// An RGBA PNG as the asset program writes it (deflate's stored blocks or
// blocks of its fixed codes, no filter), decoded to 0xAARRGGBB pixels, top
// row first.
struct TPng {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};

std::uint32_t BE(const TBytes& B, std::size_t At)
{
    // The top byte is widened before its shift, as 0x80 or more shifted by 24 would not fit an
    // int. Reading past the end throws, through at().
    return (std::uint32_t(B.at(At)) << 24) | (B.at(At + 1) << 16) | (B.at(At + 2) << 8) | B.at(At + 3);
}

// Deflate's bits, first bit lowest.
class TBitReader {
public:
    // Only a reference is kept, so the data must outlive the reader.
    explicit TBitReader(const TBytes& Data) : FData(Data) {}
    // Crosses byte boundaries freely and throws past the end. From a byte 0x05, Bits(1) gives 1
    // and Bits(2) then gives 2; Bits(0) gives 0 and moves nothing.
    std::uint32_t Bits(int Count)
    {
        std::uint32_t Value = 0;
        for (int I = 0; I < Count; ++I, ++FAt)
            Value |= std::uint32_t((FData.at(FAt / 8) >> (FAt % 8)) & 1) << I;
        return Value;
    }
    // A Huffman code's bits, highest first.
    std::uint32_t CodeBits(std::uint32_t Code, int Count)
    {
        // New bits go in below those already in Code, so a caller can lengthen a code it has
        // begun.
        for (int I = 0; I < Count; ++I)
            Code = (Code << 1) | Bits(1);
        return Code;
    }
    // Rounds up to the next whole byte: bit 3 moves to 8, and bit 8 stays.
    void ToByte() { FAt = (FAt + 7) / 8 * 8; }
    std::size_t Byte() const { return FAt / 8; }
    void Skip(std::size_t Bytes) { FAt += 8 * Bytes; }

private:
    const TBytes& FData;
    std::size_t FAt = 0;
};

// A symbol in deflate's fixed literal and length codes.
int FixedSymbol(TBitReader& In)
{
    // Codes are 7, 8 or 9 bits long, so the shortest is tried first and lengthened bit by bit. The
    // letter A, 65, has the code 0x71: its first seven bits, 0x38, are above 0x17, and the eighth
    // makes 0x71 - 0x30 = 65.
    const std::uint32_t Seven = In.CodeBits(0, 7);
    if (Seven <= 0x17)
        return 256 + int(Seven);
    const std::uint32_t Eight = In.CodeBits(Seven, 1);
    if (Eight >= 0x30 && Eight <= 0xBF)
        return int(Eight - 0x30);
    if (Eight >= 0xC0 && Eight <= 0xC7)
        return 280 + int(Eight - 0xC0);
    // What is left begins with 0xC8 or more, so the ninth bit gives at least 0x190, which is
    // symbol 144.
    return 144 + int(In.CodeBits(Eight, 1) - 0x190);
}

// The zlib stream's data, past its two-byte header.
TBytes Inflate(const TBytes& Z, const std::string& Name)
{
    static const int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int DistanceBase[30] = {1,   2,   3,    4,    5,    7,    9,    13,    17,    25,
                                         33,  49,  65,   97,   129,  193,  257,  385,   513,   769,
                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    TBytes Raw;
    if (Z.size() < 2)
        return Raw;
    // The checksum at the stream's end stays in Data but is not read: the loop stops after the
    // block marked last.
    const TBytes Data(Z.begin() + 2, Z.end());
    TBitReader In(Data);
    for (bool Last = false; !Last;) {
        Last = In.Bits(1) != 0;
        const std::uint32_t Type = In.Bits(2);
        if (Type == 0) {
            // A stored block starts on a byte: two bytes of length, two of its complement, which
            // are skipped unchecked, then the data.
            In.ToByte();
            const std::size_t At = In.Byte();
            const std::size_t N = Data.at(At) | (Data.at(At + 1) << 8);
            Raw.insert(Raw.end(), Data.begin() + At + 4, Data.begin() + At + 4 + N);
            In.Skip(4 + N);
            continue;
        }
        if (Type != 1) {
            // ASSERT macros need a function returning void, so this one records the failure and
            // returns what it has.
            ADD_FAILURE() << Name << ": stored or fixed-code blocks only";
            return Raw;
        }
        for (int Symbol = FixedSymbol(In); Symbol != 256; Symbol = FixedSymbol(In)) {
            if (Symbol < 256) {
                Raw.push_back(static_cast<unsigned char>(Symbol));
                continue;
            }
            const int L = Symbol - 257;
            // From L = 8 on, each group of four lengths takes one more extra bit, except the last,
            // 258, which takes none. Symbol 266 is L = 9: base 13 and one extra bit, so 13 or 14.
            const int LengthExtra = L < 8 || L == 28 ? 0 : (L - 4) / 4;
            const int Length = LengthBase[L] + int(In.Bits(LengthExtra));
            const int D = int(In.CodeBits(0, 5));
            // Distances gain a bit every two codes: D = 4 has one extra bit on base 5, so 5 or 6.
            const int DistanceExtra = D < 4 ? 0 : (D - 2) / 2;
            const std::size_t Distance = std::size_t(DistanceBase[D]) + In.Bits(DistanceExtra);
            if (Distance > Raw.size()) {
                ADD_FAILURE() << Name << ": a copy from before the start";
                return Raw;
            }
            // The copy may overlap its own output, so it goes byte by byte: at distance 1 and
            // length 5 it repeats the last byte five times. Raw grows with each push, which moves
            // the source along.
            for (int I = 0; I < Length; ++I)
                Raw.push_back(Raw[Raw.size() - Distance]);
        }
    }
    return Raw;
}

TPng ReadPng(const std::string& Name)
{
    std::ifstream In(std::string(ZARNOK_ASSETS_DIR) + "/" + Name, std::ios::binary);
    const TBytes File{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    TPng Png;
    EXPECT_EQ(TBytes(File.begin(), File.begin() + std::min<std::size_t>(8, File.size())),
              (TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        << Name;
    // The image data may be split over several IDAT chunks; they form one stream and are joined
    // before inflating.
    TBytes Z;
    for (std::size_t At = 8; At + 12 <= File.size();) {
        const std::size_t Length = BE(File, At);
        const std::string Type(File.begin() + At + 4, File.begin() + At + 8);
        if (Type == "IHDR") {
            Png.Width = int(BE(File, At + 8));
            Png.Height = int(BE(File, At + 12));
            EXPECT_EQ(File.at(At + 16), 8) << Name << ": 8 bits a channel";
            EXPECT_EQ(File.at(At + 17), 6) << Name << ": RGBA";
        } else if (Type == "IDAT") {
            Z.insert(Z.end(), File.begin() + At + 8, File.begin() + At + 8 + Length);
        }
        // A chunk is 4 bytes of length, 4 of type, the data and a 4-byte checksum, not verified
        // here. The 13-byte IHDR at 8 thus leads to 33.
        At += 12 + Length;
    }
    const TBytes Raw = Inflate(Z, Name);
    // Each row has one filter byte before its pixels: 129 bytes for a width of 32.
    const std::size_t Stride = 1 + 4 * std::size_t(Png.Width);
    // Checked before any row is indexed; on a mismatch the size is returned without pixels.
    if (Raw.size() != Stride * Png.Height) {
        ADD_FAILURE() << Name << ": " << Raw.size() << " bytes of image data for " << Png.Width << " x " << Png.Height;
        return Png;
    }
    for (int Y = 0; Y < Png.Height; ++Y) {
        // Filter 0 means the bytes are the values themselves; the other filters store differences,
        // which are not undone here.
        EXPECT_EQ(Raw[Y * Stride], 0) << Name << ": row " << Y << " unfiltered";
        for (int X = 0; X < Png.Width; ++X) {
            const unsigned char* P = &Raw[Y * Stride + 1 + 4 * X];
            Png.Pixels.push_back((std::uint32_t(P[3]) << 24) | (P[0] << 16) | (P[1] << 8) | P[2]);
        }
    }
    return Png;
}

}  // namespace

// Desktops show the icon at 32 px and larger; the larger ones must be the
// same picture, not a redrawing that drifts from it, and stay sharp.
TEST(Icon, ThePngIconsAreTheGamesIconEnlargedByWholePixels)
{
    TIcon Icon;
    Icon.LoadFromIco(IconIco.Data, IconIco.Size);
    const TPng Small = ReadPng("zarnok.png");
    ASSERT_EQ(Small.Width, 32);
    ASSERT_EQ(Small.Height, 32);
    // Transparent pixels are compared too, so in the PNG they must be 0 in every channel.
    EXPECT_EQ(Small.Pixels, Icon.Pixels) << "the 32 px PNG is the window's icon";

    for (int N : {2, 4, 8}) {
        const std::string Name = "zarnok-" + std::to_string(32 * N) + ".png";
        SCOPED_TRACE(Name);
        const TPng Big = ReadPng(Name);
        ASSERT_EQ(Big.Width, 32 * N);
        ASSERT_EQ(Big.Height, 32 * N);
        ASSERT_EQ(Big.Pixels.size(), std::size_t(Big.Width) * Big.Height);
        int Wrong = 0;
        // Each small pixel must fill an N x N block: at N = 4, (13, 6) must equal (3, 1). Every
        // wrong pixel is counted, but only the first five are reported one by one.
        for (int Y = 0; Y < Big.Height; ++Y)
            for (int X = 0; X < Big.Width; ++X)
                if (Big.Pixels[std::size_t(Y) * Big.Width + X] != Small.Pixels[std::size_t(Y / N) * 32 + X / N] &&
                    ++Wrong <= 5)
                    ADD_FAILURE() << "pixel " << X << ", " << Y << " is not that of " << X / N << ", " << Y / N;
        EXPECT_EQ(Wrong, 0);
    }
}
