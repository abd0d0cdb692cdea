// Draws the game's pictures and icon, pixel by pixel, into a folder:
//   zarnok_draw_assets <folder>
// writes alien.bmp, player.bmp, shot.bmp, the message boxes' error icon
// error.bmp, zarnok.ico and zarnok.png, and the icon enlarged for today's
// desktops: zarnok-64.png, zarnok-128.png and zarnok-256.png. The game never
// runs this; the files it writes are committed, and the pictures and the .ico
// are built into the game.
//   zarnok_draw_assets --site <folder> <#rrggbb>
// writes the installable web site's icons, drawn from the game's icon, on
// the page's blue where they show no transparency: icon-192.png and
// icon-512.png, icon-maskable-512.png and apple-touch-icon.png. The web
// build runs this.
// The output is the same on every run, so a redraw shows up in a diff only
// when this program changes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TRgb = std::uint32_t;  // 0xRRGGBB

constexpr TRgb White = 0xFFFFFF;
constexpr TRgb Blue = 0x0000FF;
constexpr TRgb Yellow = 0xFFFF00;
constexpr TRgb Grey = 0x808080;

struct TCanvas {
    TCanvas(int W, int H, TRgb Background) : Width(W), Height(H), Pixels(std::size_t(W) * H, Background) {}

    int Width;
    int Height;
    std::vector<TRgb> Pixels;  // top row first

    TRgb Get(int X, int Y) const { return Pixels[std::size_t(Y) * Width + X]; }
    void Set(int X, int Y, TRgb C)
    {
        if (X >= 0 && X < Width && Y >= 0 && Y < Height)
            Pixels[std::size_t(Y) * Width + X] = C;
    }
    void Fill(int X0, int Y0, int X1, int Y1, TRgb C)  // inclusive corners
    {
        for (int Y = Y0; Y <= Y1; ++Y)
            for (int X = X0; X <= X1; ++X)
                Set(X, Y, C);
    }
    // Pixels whose centres lie inside the ellipse around (Cx, Cy).
    void FillEllipse(double Cx, double Cy, double Rx, double Ry, TRgb C)
    {
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) {
                const double Dx = (X - Cx) / Rx, Dy = (Y - Cy) / Ry;
                if (Dx * Dx + Dy * Dy <= 1.0)
                    Set(X, Y, C);
            }
    }
};

// The flying saucer, 130 x 27: a blue lens with a yellow band through its
// middle, a row of lights above and below it, and a short bar near the top and
// the bottom. Symmetric about column 65; column 0 stays white for that.
TCanvas DrawAlien()
{
    TCanvas C(130, 27, White);
    const int Axis = 65;
    C.FillEllipse(Axis, 13, 64.5, 13.5, Blue);

    // The band stops four blue pixels short of each tip.
    for (int Y = 12; Y <= 13; ++Y) {
        int L = 0;
        while (C.Get(L, Y) != Blue)
            ++L;
        C.Fill(L + 4, Y, 2 * Axis - L - 4, Y, Yellow);
    }

    // Twelve lights per row, six each side, seven pixels apart.
    for (int K = 0; K < 6; ++K) {
        const int X = Axis + 4 + 9 * K;
        for (int Y : {8, 16}) {
            C.Fill(X, Y, X + 1, Y + 1, Yellow);
            C.Fill(2 * Axis - X - 1, Y, 2 * Axis - X, Y + 1, Yellow);
        }
    }

    C.Fill(Axis - 17, 2, Axis + 17, 2, Yellow);                  // 35 pixels
    C.Fill(Axis - 18, C.Height - 3, Axis + 18, C.Height - 3, Yellow);  // 37 pixels
    return C;
}

// The rocket, 51 x 94: a blue triangle from a one-pixel tip down to row 87,
// one pixel narrower each side than the 49-pixel base on rows 88 to 92, with a
// hollow nose, a fuselage of nested outlines down its axis, and two fin lines.
// Symmetric about column 25; the lowest row stays white.
TCanvas DrawPlayer()
{
    TCanvas C(51, 94, White);
    const int Axis = 25, Base = 88;

    auto HalfWidth = [&](int Y) { return Y >= Base ? 24 : int(std::lround(23.0 * Y / (Base - 1))); };
    for (int Y = 0; Y <= 92; ++Y)
        C.Fill(Axis - HalfWidth(Y), Y, Axis + HalfWidth(Y), Y, Blue);

    // The nose: white inside a one-pixel outline.
    for (int Y = 6; Y <= 15; ++Y)
        C.Fill(Axis - HalfWidth(Y) + 1, Y, Axis + HalfWidth(Y) - 1, Y, White);

    // The fuselage, 7 wide: white, blue, white outlines around a blue centre line.
    const int Top = 16, Bottom = 91;
    for (int Ring = 0; Ring <= 3; ++Ring)
        C.Fill(Axis - 3 + Ring, Top + Ring, Axis + 3 - Ring, Bottom - Ring, Ring % 2 == 0 ? White : Blue);

    // The fins leave the fuselage at row 60 and reach out to row 88.
    for (int Y = 60; Y <= Base; ++Y) {
        const int X = Axis - 4 - int(std::lround(15.0 * (Y - 60) / (Base - 60)));
        C.Set(X, Y, White);
        C.Set(2 * Axis - X, Y, White);
    }
    return C;
}

// The shot, 9 x 15: a grey block 5 x 10.
TCanvas DrawShot()
{
    TCanvas C(9, 15, White);
    C.Fill(2, 3, 6, 12, Grey);
    return C;
}

// The message boxes' error icon, 32 x 32: a red disc with a darker edge and a
// white cross. Black, which it has nowhere, is the transparent colour around
// it.
TCanvas DrawErrorIcon()
{
    constexpr TRgb Red = 0xE81123, Edge = 0x800000, Around = 0x000000;
    TCanvas C(32, 32, Around);
    const double Centre = (C.Width - 1) / 2.0;
    const double Radius = C.Width / 2.0;
    const double Arm = C.Width * 0.22;
    const double Thickness = 1.6;
    for (int Y = 0; Y < C.Height; ++Y)
        for (int X = 0; X < C.Width; ++X) {
            const double DX = X - Centre, DY = Y - Centre;
            const double D = std::sqrt(DX * DX + DY * DY);
            if (D > Radius)
                continue;
            const bool OnCross = std::abs(DX) <= Arm && std::abs(DY) <= Arm &&
                                 (std::abs(DX - DY) <= Thickness * std::sqrt(2.0) ||
                                  std::abs(DX + DY) <= Thickness * std::sqrt(2.0));
            C.Set(X, Y, OnCross ? White : D > Radius - 1.5 ? Edge : Red);
        }
    return C;
}

// The standard 16-colour palette, in its usual order.
const TRgb Palette16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr TRgb Clear = 0x1000000;  // not a colour: a transparent icon pixel

// The icon, 32 x 32: the game in miniature, a saucer above a small rocket.
TCanvas DrawIcon()
{
    TCanvas C(32, 32, Clear);
    const double Axis = 15.5;

    // A dark rim keeps the saucer apart from a dark panel behind it.
    C.FillEllipse(Axis, 9.5, 16.0, 7.5, 0x000080);
    C.FillEllipse(Axis, 9.5, 15.0, 6.6, Blue);
    C.Fill(3, 9, 28, 10, Yellow);
    for (int X : {4, 7, 10, 13})
        for (int Y : {6, 13}) {
            C.Set(X, Y, Yellow);
            C.Set(31 - X, Y, Yellow);
        }

    // The rocket: two pixels at the tip, one more each side every two rows.
    for (int Y = 18; Y <= 31; ++Y) {
        const int K = (std::min(Y, 30) - 18) / 2;
        C.Fill(15 - K - 1, Y, 16 + K + 1, Y, 0x000080);
        if (Y >= 19)
            C.Fill(15 - K, Y, 16 + K, Y, Blue);
    }
    C.Fill(15, 22, 16, 29, White);
    return C;
}

// The icon for desktops and sites that show it bigger: every pixel an N x N
// block, so it stays as sharp as the original, in the middle of a square of
// Size pixels of Background, which shows through its transparent pixels too.
TCanvas Enlarge(const TCanvas& Icon, int N, int Size, TRgb Background)
{
    TCanvas C(Size, Size, Background);
    const int Margin = (Size - Icon.Width * N) / 2;
    for (int Y = 0; Y < Icon.Height * N; ++Y)
        for (int X = 0; X < Icon.Width * N; ++X) {
            const TRgb P = Icon.Get(X / N, Y / N);
            if (P != Clear)
                C.Set(Margin + X, Margin + Y, P);
        }
    return C;
}

void Put16(std::vector<unsigned char>& Out, unsigned V)
{
    Out.push_back(V & 0xFF);
    Out.push_back((V >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& Out, std::uint32_t V)
{
    Put16(Out, V & 0xFFFF);
    Put16(Out, V >> 16);
}
void Put32BE(std::vector<unsigned char>& Out, std::uint32_t V)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Out.push_back((V >> Shift) & 0xFF);
}

// BITMAPINFOHEADER; Rows is doubled for an icon (picture and mask).
void PutInfoHeader(std::vector<unsigned char>& Out, int W, int Rows, int Bits, std::uint32_t ImageSize)
{
    Put32(Out, 40);
    Put32(Out, std::uint32_t(W));
    Put32(Out, std::uint32_t(Rows));
    Put16(Out, 1);
    Put16(Out, unsigned(Bits));
    Put32(Out, 0);  // uncompressed
    Put32(Out, ImageSize);
    Put32(Out, 3780);  // 96 dpi
    Put32(Out, 3780);
    Put32(Out, 0);
    Put32(Out, 0);
}

// 24 bits, uncompressed, bottom-up, rows padded to four bytes.
std::vector<unsigned char> EncodeBmp(const TCanvas& C)
{
    const std::uint32_t Stride = (std::uint32_t(C.Width) * 3 + 3) / 4 * 4;
    const std::uint32_t ImageSize = Stride * C.Height;
    std::vector<unsigned char> Out{'B', 'M'};
    Put32(Out, 14 + 40 + ImageSize);
    Put32(Out, 0);
    Put32(Out, 14 + 40);
    PutInfoHeader(Out, C.Width, C.Height, 24, ImageSize);
    for (int Y = C.Height - 1; Y >= 0; --Y) {
        for (int X = 0; X < C.Width; ++X) {
            const TRgb P = C.Get(X, Y);
            Out.push_back(P & 0xFF);
            Out.push_back((P >> 8) & 0xFF);
            Out.push_back((P >> 16) & 0xFF);
        }
        Out.resize(Out.size() + (Stride - C.Width * 3), 0);
    }
    return Out;
}

int PaletteIndex(TRgb P)
{
    for (int I = 0; I < 16; ++I)
        if (Palette16[I] == P)
            return I;
    std::fprintf(stderr, "icon colour %06X is not in the 16-colour palette\n", unsigned(P));
    std::exit(1);
}

// One 16-colour image with its transparency mask; transparent pixels are
// black in the colour bits, as the icon format expects.
std::vector<unsigned char> EncodeIco(const TCanvas& C)
{
    const std::uint32_t ColourStride = (std::uint32_t(C.Width) * 4 + 31) / 32 * 4;
    const std::uint32_t MaskStride = (std::uint32_t(C.Width) + 31) / 32 * 4;
    const std::uint32_t ImageSize = (ColourStride + MaskStride) * C.Height;
    const std::uint32_t DibSize = 40 + 16 * 4 + ImageSize;

    std::vector<unsigned char> Out;
    Put16(Out, 0);
    Put16(Out, 1);  // icon
    Put16(Out, 1);  // one image
    Out.push_back(C.Width);
    Out.push_back(C.Height);
    Out.push_back(16);  // colours
    Out.push_back(0);
    Put16(Out, 1);  // planes
    Put16(Out, 4);  // bits per pixel
    Put32(Out, DibSize);
    Put32(Out, 6 + 16);

    PutInfoHeader(Out, C.Width, 2 * C.Height, 4, ImageSize);
    for (TRgb P : Palette16) {
        Out.push_back(P & 0xFF);
        Out.push_back((P >> 8) & 0xFF);
        Out.push_back((P >> 16) & 0xFF);
        Out.push_back(0);
    }
    for (int Y = C.Height - 1; Y >= 0; --Y) {
        std::vector<unsigned char> Row(ColourStride, 0);
        for (int X = 0; X < C.Width; ++X) {
            const TRgb P = C.Get(X, Y);
            const int Index = P == Clear ? 0 : PaletteIndex(P);
            Row[X / 2] |= X % 2 == 0 ? Index << 4 : Index;
        }
        Out.insert(Out.end(), Row.begin(), Row.end());
    }
    for (int Y = C.Height - 1; Y >= 0; --Y) {
        std::vector<unsigned char> Row(MaskStride, 0);
        for (int X = 0; X < C.Width; ++X)
            if (C.Get(X, Y) == Clear)
                Row[X / 8] |= 0x80 >> (X % 8);
        Out.insert(Out.end(), Row.begin(), Row.end());
    }
    return Out;
}

std::uint32_t Crc32(const unsigned char* P, std::size_t N, std::uint32_t Crc = 0)
{
    Crc = ~Crc;
    for (std::size_t I = 0; I < N; ++I) {
        Crc ^= P[I];
        for (int K = 0; K < 8; ++K)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1)));
    }
    return ~Crc;
}

void PutChunk(std::vector<unsigned char>& Out, const char* Type, const std::vector<unsigned char>& Data)
{
    Put32BE(Out, std::uint32_t(Data.size()));
    std::vector<unsigned char> Body(Type, Type + 4);
    Body.insert(Body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), Body.begin(), Body.end());
    Put32BE(Out, Crc32(Body.data(), Body.size()));
}

// Deflate's bits, first bit lowest; a Huffman code goes highest bit first.
class TBitWriter {
public:
    explicit TBitWriter(std::vector<unsigned char>& Out) : FOut(Out) {}
    void Put(std::uint32_t Value, int Count)
    {
        FBits |= Value << FCount;
        FCount += Count;
        for (; FCount >= 8; FCount -= 8, FBits >>= 8)
            FOut.push_back(FBits & 0xFF);
    }
    void PutCode(std::uint32_t Code, int Length)
    {
        std::uint32_t Reversed = 0;
        for (int I = 0; I < Length; ++I)
            Reversed |= ((Code >> I) & 1) << (Length - 1 - I);
        Put(Reversed, Length);
    }
    void Flush()
    {
        if (FCount > 0)
            FOut.push_back(FBits & 0xFF);
        FBits = 0;
        FCount = 0;
    }

private:
    std::vector<unsigned char>& FOut;
    std::uint32_t FBits = 0;
    int FCount = 0;
};

// A literal byte, the end of the block or a length's code, in deflate's fixed Huffman codes.
void PutSymbol(TBitWriter& Bits, int Symbol)
{
    if (Symbol < 144)
        Bits.PutCode(0x30 + Symbol, 8);
    else if (Symbol < 256)
        Bits.PutCode(0x190 + Symbol - 144, 9);
    else if (Symbol < 280)
        Bits.PutCode(Symbol - 256, 7);
    else
        Bits.PutCode(0xC0 + Symbol - 280, 8);
}

// A value as the largest of deflate's bases at or below it, and the extra bits over that base.
void PutBased(TBitWriter& Bits, int Value, const int* Base, const int* Extra, int Count, int FirstSymbol,
              bool FiveBitCode)
{
    int I = Count - 1;
    while (Base[I] > Value)
        --I;
    if (FiveBitCode)
        Bits.PutCode(I, 5);
    else
        PutSymbol(Bits, FirstSymbol + I);
    Bits.Put(Value - Base[I], Extra[I]);
}

constexpr int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int DistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                  193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11,
                                   12, 12, 13, 13};
constexpr int LongestMatch = 258;

// Rows of pixels in one deflate block of fixed codes, each run a copy of the
// pixel before or of the row above, whichever goes further: an enlarged icon
// is little but such runs. Plain, and the same bytes on every machine, which
// a library's compression need not be.
std::vector<unsigned char> Deflate(const std::vector<unsigned char>& Raw, int RowBytes)
{
    std::vector<unsigned char> Out;
    TBitWriter Bits(Out);
    Bits.Put(1, 1);  // the last block
    Bits.Put(1, 2);  // fixed codes
    const int Distances[] = {4, RowBytes};
    for (std::size_t Pos = 0; Pos < Raw.size();) {
        int Best = 0, BestDistance = 0;
        for (int Distance : Distances) {
            if (Pos < std::size_t(Distance))
                continue;
            int Length = 0;
            while (Length < LongestMatch && Pos + Length < Raw.size() && Raw[Pos + Length] == Raw[Pos + Length - Distance])
                ++Length;
            if (Length > Best) {
                Best = Length;
                BestDistance = Distance;
            }
        }
        if (Best >= 3) {
            PutBased(Bits, Best, LengthBase, LengthExtra, 29, 257, false);
            PutBased(Bits, BestDistance, DistanceBase, DistanceExtra, 30, 0, true);
            Pos += Best;
        } else {
            PutSymbol(Bits, Raw[Pos++]);
        }
    }
    PutSymbol(Bits, 256);  // the block's end
    Bits.Flush();
    return Out;
}

// RGBA, 8 bits a channel, every row unfiltered.
std::vector<unsigned char> EncodePng(const TCanvas& C)
{
    std::vector<unsigned char> Raw;
    for (int Y = 0; Y < C.Height; ++Y) {
        Raw.push_back(0);  // no filter
        for (int X = 0; X < C.Width; ++X) {
            const TRgb P = C.Get(X, Y);
            const bool Transparent = P == Clear;
            Raw.push_back(Transparent ? 0 : (P >> 16) & 0xFF);
            Raw.push_back(Transparent ? 0 : (P >> 8) & 0xFF);
            Raw.push_back(Transparent ? 0 : P & 0xFF);
            Raw.push_back(Transparent ? 0 : 0xFF);
        }
    }

    std::vector<unsigned char> Z{0x78, 0x01};
    const std::vector<unsigned char> Compressed = Deflate(Raw, 1 + 4 * C.Width);
    Z.insert(Z.end(), Compressed.begin(), Compressed.end());
    std::uint32_t A = 1, B = 0;
    for (unsigned char Byte : Raw) {
        A = (A + Byte) % 65521;
        B = (B + A) % 65521;
    }
    Put32BE(Z, (B << 16) | A);

    std::vector<unsigned char> Out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> Header;
    Put32BE(Header, std::uint32_t(C.Width));
    Put32BE(Header, std::uint32_t(C.Height));
    Header.insert(Header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(Out, "IHDR", Header);
    PutChunk(Out, "IDAT", Z);
    PutChunk(Out, "IEND", {});
    return Out;
}

bool WriteFile(const std::string& Path, const std::vector<unsigned char>& Bytes)
{
    std::FILE* F = std::fopen(Path.c_str(), "wb");
    if (F == nullptr) {
        std::perror(Path.c_str());
        return false;
    }
    const bool Ok = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
    if (std::fclose(F) != 0 || !Ok) {
        std::perror(Path.c_str());
        return false;
    }
    return true;
}

// The game's files, into Dir.
bool DrawGame(const std::string& Dir)
{
    const TCanvas Icon = DrawIcon();
    bool Ok = WriteFile(Dir + "alien.bmp", EncodeBmp(DrawAlien())) &&
              WriteFile(Dir + "player.bmp", EncodeBmp(DrawPlayer())) &&
              WriteFile(Dir + "shot.bmp", EncodeBmp(DrawShot())) &&
              WriteFile(Dir + "error.bmp", EncodeBmp(DrawErrorIcon())) &&
              WriteFile(Dir + "zarnok.ico", EncodeIco(Icon)) && WriteFile(Dir + "zarnok.png", EncodePng(Icon));
    for (int N : {2, 4, 8})
        Ok = Ok && WriteFile(Dir + "zarnok-" + std::to_string(32 * N) + ".png",
                             EncodePng(Enlarge(Icon, N, 32 * N, Clear)));
    return Ok;
}

// The web site's icons, into Dir, Blue behind those that show no transparency.
bool DrawSite(const std::string& Dir, TRgb Blue)
{
    const TCanvas Icon = DrawIcon();
    return WriteFile(Dir + "icon-192.png", EncodePng(Enlarge(Icon, 6, 192, Clear))) &&
           WriteFile(Dir + "icon-512.png", EncodePng(Enlarge(Icon, 16, 512, Clear))) &&
           // A mask keeps at least the circle of 0.4 of the size around the middle.
           WriteFile(Dir + "icon-maskable-512.png", EncodePng(Enlarge(Icon, 9, 512, Blue))) &&
           // A home screen on an iPhone shows no transparency.
           WriteFile(Dir + "apple-touch-icon.png", EncodePng(Enlarge(Icon, 5, 180, Blue)));
}

// "#rrggbb" as a colour; false when it is not one.
bool ReadColour(const std::string& Text, TRgb& Colour)
{
    if (Text.size() != 7 || Text[0] != '#' ||
        Text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    Colour = TRgb(std::strtoul(Text.c_str() + 1, nullptr, 16));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    TRgb Blue = 0;
    if (argc == 4 && std::string(argv[1]) == "--site" && ReadColour(argv[3], Blue))
        return DrawSite(std::string(argv[2]) + "/", Blue) ? 0 : 1;
    if (argc == 2)
        return DrawGame(std::string(argv[1]) + "/") ? 0 : 1;
    std::fprintf(stderr, "usage: %s <folder>\n       %s --site <folder> <#rrggbb>\n", argv[0], argv[0]);
    return 2;
}
