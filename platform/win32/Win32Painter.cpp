// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/System.h"

#include "Win32Painter.h"

#include <algorithm>
#include <string>

namespace {

bool Empty(const RECT& R)
{
    return R.right <= R.left || R.bottom <= R.top;
}

[[noreturn]] void Fail(const char* What)
{
    const DWORD Error = GetLastError();
    throw Exception(Error == 0 ? std::string(What) : std::string(What) + " (error " + std::to_string(Error) + ")");
}

// Our pixels are 0xRRGGBB; GDI's colours are 0xBBGGRR.
COLORREF ColourOf(std::uint32_t Pixel)
{
    return RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF);
}

BITMAPINFO TopDown(int Width, int Height)
{
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB in memory order B, G, R, 0: as our pixels
    Info.bmiHeader.biCompression = BI_RGB;
    return Info;
}

}  // namespace

bool TWin32Painter::TLook::operator==(const TLook& O) const
{
    return EqualRect(&Rect, &O.Rect) && Bits == O.Bits && PictureWidth == O.PictureWidth &&
           PictureHeight == O.PictureHeight && Stretch == O.Stretch && Transparent == O.Transparent;
}

TWin32Painter::TWin32Painter(HWND Window, int ClientWidth, int ClientHeight, int Scale)
    : FWindow(Window), FWidth(ClientWidth), FHeight(ClientHeight), FScale(Scale)
{
    HDC Screen = GetDC(Window);
    FCanvas = CreateCompatibleDC(Screen);
    FSpriteDC = CreateCompatibleDC(Screen);
    FCanvasBitmap = CreateCompatibleBitmap(Screen, FWidth * FScale, FHeight * FScale);
    ReleaseDC(Window, Screen);
    if (FCanvas == nullptr || FSpriteDC == nullptr || FCanvasBitmap == nullptr)
        Fail("Cannot make the game's picture");
    FCanvasOld = SelectObject(FCanvas, FCanvasBitmap);
}

TWin32Painter::~TWin32Painter()
{
    for (auto& Entry : FSprites)
        if (Entry.second.Picture != nullptr)
            DeleteObject(Entry.second.Picture);
    SelectObject(FCanvas, FCanvasOld);
    DeleteObject(FCanvasBitmap);
    DeleteDC(FCanvas);
    DeleteDC(FSpriteDC);
}

TWin32Painter::TLook TWin32Painter::LookOf(const TImage& Image)
{
    TLook Look;
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    if (!Image.Visible || Bitmap.Empty() || Image.Width <= 0 || Image.Height <= 0)
        return Look;
    Look.Bits = Bitmap.Pixels.data();
    Look.PictureWidth = Bitmap.Width;
    Look.PictureHeight = Bitmap.Height;
    Look.Stretch = Image.Stretch;
    Look.Transparent = Image.Transparent;
    // Unstretched, the picture sits at the top left, cut to the sprite's size.
    const int W = Image.Stretch ? Image.Width : std::min(Image.Width, Bitmap.Width);
    const int H = Image.Stretch ? Image.Height : std::min(Image.Height, Bitmap.Height);
    Look.Rect = RECT{Image.Left, Image.Top, Image.Left + W, Image.Top + H};
    return Look;
}

// Scales the picture once per size, so that frames only copy it: a stretched
// blit cut by a dirty rectangle could pick other pixels than the whole one.
void TWin32Painter::Prepare(TSprite& Sprite, const TImage& Image)
{
    const TLook& Look = Sprite.Drawn;
    const int W = Look.Rect.right - Look.Rect.left, H = Look.Rect.bottom - Look.Rect.top;
    if (Sprite.Picture != nullptr && Sprite.Prepared.Bits == Look.Bits &&
        Sprite.Prepared.Rect.right - Sprite.Prepared.Rect.left == W &&
        Sprite.Prepared.Rect.bottom - Sprite.Prepared.Rect.top == H && Sprite.Prepared.Stretch == Look.Stretch &&
        Sprite.Prepared.Transparent == Look.Transparent && Sprite.Prepared.PictureWidth == Look.PictureWidth &&
        Sprite.Prepared.PictureHeight == Look.PictureHeight)
        return;  // only moved
    if (Sprite.Picture != nullptr)
        DeleteObject(Sprite.Picture);
    Sprite.Picture = CreateCompatibleBitmap(FCanvas, W * FScale, H * FScale);
    if (Sprite.Picture == nullptr)
        Fail("Cannot draw a picture");
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    const BITMAPINFO Info = TopDown(Bitmap.Width, Bitmap.Height);
    const HGDIOBJ Old = SelectObject(FSpriteDC, Sprite.Picture);
    // Whole pixels: each screen pixel takes the nearest picture pixel.
    SetStretchBltMode(FSpriteDC, COLORONCOLOR);
    const int FromW = Look.Stretch ? Bitmap.Width : W, FromH = Look.Stretch ? Bitmap.Height : H;
    // The source rectangle counts from the bottom row for a top-down DIB.
    const int Lines = StretchDIBits(FSpriteDC, 0, 0, W * FScale, H * FScale, 0, Bitmap.Height - FromH, FromW, FromH,
                                    Bitmap.Pixels.data(), &Info, DIB_RGB_COLORS, SRCCOPY);
    SelectObject(FSpriteDC, Old);
    if (Lines == 0)
        Fail("Cannot draw a picture");
    Sprite.Key = ColourOf(Bitmap.Pixel(0, Bitmap.Height - 1));
    Sprite.Prepared = Look;
}

void TWin32Painter::AddDirty(const RECT& Old, const RECT& New)
{
    // A sprite that moved a little: one rectangle over where it was and is.
    RECT Both;
    if (!Empty(Old) && !Empty(New) && IntersectRect(&Both, &Old, &New)) {
        UnionRect(&Both, &Old, &New);
        FDirty.push_back(Both);
        return;
    }
    if (!Empty(Old))
        FDirty.push_back(Old);
    if (!Empty(New))
        FDirty.push_back(New);
}

void TWin32Painter::Paint(const TForm& Form)
{
    for (auto& Entry : FSprites)
        Entry.second.Seen = false;
    for (const TImage* Image : Form.Controls()) {
        const TLook Now = LookOf(*Image);
        auto Found = FSprites.try_emplace(Image);
        TSprite& Sprite = Found.first->second;
        Sprite.Seen = true;
        if (Found.second || Now != Sprite.Drawn) {
            AddDirty(Found.second ? RECT{0, 0, 0, 0} : Sprite.Drawn.Rect, Now.Rect);
            Sprite.Drawn = Now;
        }
    }
    for (auto It = FSprites.begin(); It != FSprites.end();) {
        if (It->second.Seen) {
            ++It;
            continue;
        }
        AddDirty(It->second.Drawn.Rect, RECT{0, 0, 0, 0});
        if (It->second.Picture != nullptr)
            DeleteObject(It->second.Picture);
        It = FSprites.erase(It);
    }
    if (FWhole) {
        FDirty.assign(1, RECT{0, 0, FWidth, FHeight});
        FWhole = false;
    }

    const RECT Client{0, 0, FWidth, FHeight};
    const HBRUSH Background = CreateSolidBrush(RGB(Form.Color.R, Form.Color.G, Form.Color.B));
    for (const RECT& Dirty : FDirty) {
        RECT R;
        if (!IntersectRect(&R, &Dirty, &Client))
            continue;
        const RECT OnScreen{R.left * FScale, R.top * FScale, R.right * FScale, R.bottom * FScale};
        SaveDC(FCanvas);
        IntersectClipRect(FCanvas, OnScreen.left, OnScreen.top, OnScreen.right, OnScreen.bottom);
        FillRect(FCanvas, &OnScreen, Background);
        for (const TImage* Image : Form.Controls()) {
            TSprite& Sprite = FSprites[Image];
            RECT Overlap;
            if (Empty(Sprite.Drawn.Rect) || !IntersectRect(&Overlap, &Sprite.Drawn.Rect, &R))
                continue;
            Prepare(Sprite, *Image);
            const RECT& S = Sprite.Drawn.Rect;
            const int W = (S.right - S.left) * FScale, H = (S.bottom - S.top) * FScale;
            const HGDIOBJ Old = SelectObject(FSpriteDC, Sprite.Picture);
            if (Sprite.Drawn.Transparent)
                TransparentBlt(FCanvas, S.left * FScale, S.top * FScale, W, H, FSpriteDC, 0, 0, W, H, Sprite.Key);
            else
                BitBlt(FCanvas, S.left * FScale, S.top * FScale, W, H, FSpriteDC, 0, 0, SRCCOPY);
            SelectObject(FSpriteDC, Old);
        }
        RestoreDC(FCanvas, -1);
        InvalidateRect(FWindow, &OnScreen, FALSE);
    }
    DeleteObject(Background);
    FDirty.clear();
}

void TWin32Painter::Show(HDC Target, const RECT& Area) const
{
    BitBlt(Target, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, FCanvas, Area.left, Area.top,
           SRCCOPY);
}
