// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/System.h"

#include "Win32Error.h"
#include "Win32Painter.h"

#include <cstdint>
#include <vector>

namespace {

// Our pixels are 0xRRGGBB; GDI's colours are 0xBBGGRR.
COLORREF ColourOf(std::uint32_t Pixel)
{
    // 0x102030 becomes 0x302010; whatever is in the pixel's top byte is dropped.
    return RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF);
}

// The negative height puts the top row first in memory, so pixel (x, y) is element y * Width + x.
// At 32 bits a row needs no padding, which is what lets TPixels::Pitch be Width * 4.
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

// Old is set only when both the DC and the bitmap were made, so a null Old is how the constructor
// learns of a failure. What was made before the failure stays in Pixels for Free to release.
void TWin32Painter::Make(TPixels& Pixels, HDC Screen, int Width, int Height)
{
    const BITMAPINFO Info = TopDown(Width, Height);
    void* Bits = nullptr;
    Pixels.DC = CreateCompatibleDC(Screen);
    Pixels.Bitmap = CreateDIBSection(Screen, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    Pixels.Bits = static_cast<std::uint32_t*>(Bits);
    Pixels.Width = Width;
    Pixels.Height = Height;
    if (Pixels.DC != nullptr && Pixels.Bitmap != nullptr)
        Pixels.Old = SelectObject(Pixels.DC, Pixels.Bitmap);
}

// Takes a TPixels that is whole, half made or never made, such as FScreen at scale 1. The first
// bitmap is selected back before ours is deleted, because GDI does not delete a bitmap that a DC
// still holds.
void TWin32Painter::Free(TPixels& Pixels)
{
    if (Pixels.Old != nullptr)
        SelectObject(Pixels.DC, Pixels.Old);
    if (Pixels.Bitmap != nullptr)
        DeleteObject(Pixels.Bitmap);
    if (Pixels.DC != nullptr)
        DeleteDC(Pixels.DC);
    // Emptied, so that a second Free finds nothing to release.
    Pixels = TPixels{};
}

TWin32Painter::TWin32Painter(HWND Window, int ClientWidth, int ClientHeight, double Scale)
    : FWindow(Window), FWidth(ClientWidth), FHeight(ClientHeight)
{
    HDC Screen = GetDC(Window);
    Make(FGame, Screen, FWidth, FHeight);
    bool Made = FGame.Old != nullptr;
    if (Scale != 1) {
        FResampler = std::make_unique<TResampler>(FWidth, FHeight, Scale);
        Make(FScreen, Screen, FResampler->Width(), FResampler->Height());
        Made = Made && FScreen.Old != nullptr;
    }
    FSpriteDC = CreateCompatibleDC(Screen);
    ReleaseDC(Window, Screen);
    if (!Made || FSpriteDC == nullptr) {
        const Exception Failed = Win32Failure("Cannot make the game's picture");
        // The destructor does not run for an object whose constructor throws, so the handles are
        // released here.
        Free(FGame);
        Free(FScreen);
        if (FSpriteDC != nullptr)
            DeleteDC(FSpriteDC);
        throw Failed;
    }
}

TWin32Painter::~TWin32Painter()
{
    Free(FGame);
    Free(FScreen);
    DeleteDC(FSpriteDC);
}

// The picture at the size it is drawn in the form.
TWin32Painter::TDrawnPicture TWin32Painter::Prepare(const TImage& Image, const TLook& Look)
{
    TDrawnPicture Picture;
    const int W = Look.Rect.Width, H = Look.Rect.Height;
    // Made to match FGame.DC, which holds a 32-bit picture; FSpriteDC has only its initial
    // monochrome bitmap at this point, and one made to match that would lose the colours.
    Picture.Bitmap = CreateCompatibleBitmap(FGame.DC, W, H);
    if (Picture.Bitmap == nullptr)
        FailWithWin32Error("Cannot draw a picture");
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    const BITMAPINFO Info = TopDown(Bitmap.Width, Bitmap.Height);
    const HGDIOBJ Old = SelectObject(FSpriteDC, Picture.Bitmap);
    // Whole pixels: each of the form's pixels takes the nearest picture pixel.
    SetStretchBltMode(FSpriteDC, COLORONCOLOR);
    // Unstretched, a W x H piece is copied one to one from the picture's top-left corner: with a
    // picture 40 high and H 30, the source starts 10 rows above the bottom, which leaves the top
    // 30.
    const int FromW = Look.Stretch ? Bitmap.Width : W, FromH = Look.Stretch ? Bitmap.Height : H;
    // The source rectangle counts from the bottom row for a top-down DIB.
    const int Lines = StretchDIBits(FSpriteDC, 0, 0, W, H, 0, Bitmap.Height - FromH, FromW, FromH,
                                    Bitmap.Pixels.data(), &Info, DIB_RGB_COLORS, SRCCOPY);
    // Taken out of the DC before the bitmap is handed on or deleted: a bitmap can be in only one
    // DC at a time, and not in any when it is deleted.
    SelectObject(FSpriteDC, Old);
    if (Lines == 0) {
        const Exception Failed = Win32Failure("Cannot draw a picture");
        DeleteObject(Picture.Bitmap);
        throw Failed;
    }
    // The stretch above copies pixels without blending them, so the transparent colour comes
    // through exact and TransparentBlt can match it.
    Picture.Key = ColourOf(Bitmap.TransparentColor());
    return Picture;
}

void TWin32Painter::Paint(const TForm& Form)
{
    const std::vector<TArea>& Areas = FChanged.Update(Form, FWidth, FHeight);
    FPictures.Forget(FChanged.Gone());

    const HDC Canvas = FGame.DC;
    const HBRUSH Background = CreateSolidBrush(RGB(Form.Color.R, Form.Color.G, Form.Color.B));
    try {
        for (const TArea& R : Areas) {
            const RECT Changed{R.Left, R.Top, R.Left + R.Width, R.Top + R.Height};
            // IntersectClipRect can only shrink the clip, so each area starts from the saved one.
            // Without the restore, an area at 0 to 10 followed by one at 50 to 60 would leave
            // nothing to draw in.
            SaveDC(Canvas);
            IntersectClipRect(Canvas, Changed.left, Changed.top, Changed.right, Changed.bottom);
            FillRect(Canvas, &Changed, Background);
            // The fill has wiped the whole area, so sprites that overlap it are drawn again even
            // if they did not change themselves, later controls over earlier ones. The clip keeps
            // them off the pixels outside it.
            for (const TImage* Image : Form.Controls()) {
                const TLook& Drawn = FChanged.Drawn(Image);
                if (!Drawn.Rect.Overlaps(R))
                    continue;
                // Fetched before a sprite is selected into FSpriteDC, since Prepare borrows the
                // same DC. Prepare may also throw, and then the DC is left with its own bitmap.
                const TDrawnPicture& Picture = FPictures.Get(Image, Drawn, [&] { return Prepare(*Image, Drawn); });
                const TArea& S = Drawn.Rect;
                const HGDIOBJ Old = SelectObject(FSpriteDC, Picture.Bitmap);
                if (Drawn.Transparent)
                    TransparentBlt(Canvas, S.Left, S.Top, S.Width, S.Height, FSpriteDC, 0, 0, S.Width, S.Height,
                                   Picture.Key);
                else
                    BitBlt(Canvas, S.Left, S.Top, S.Width, S.Height, FSpriteDC, 0, 0, SRCCOPY);
                SelectObject(FSpriteDC, Old);
            }
            RestoreDC(Canvas, -1);
            if (FResampler == nullptr)
                InvalidateRect(FWindow, &Changed, FALSE);
        }
    } catch (...) {
        // A frame drawn only in part: all of it is drawn again next time.
        RestoreDC(Canvas, -1);
        DeleteObject(Background);
        FChanged.Invalidate();
        throw;
    }
    DeleteObject(Background);
    if (FResampler == nullptr)
        return;
    // Every area composed first: a screen pixel on the edge of two shows both.
    GdiFlush();
    // The resampler reads FGame.Bits directly, behind GDI's back, so the drawing GDI has batched
    // must be carried out by the flush before this loop starts.
    for (const TArea& R : Areas) {
        const TArea S = FResampler->Covering(R);
        FResampler->Resample(FGame.Bits, FGame.Pitch(), FScreen.Bits, FScreen.Pitch(), S);
        const RECT OnScreen{S.Left, S.Top, S.Left + S.Width, S.Top + S.Height};
        InvalidateRect(FWindow, &OnScreen, FALSE);
    }
}

// Composes nothing, so it can answer a repaint at any time with what the last Paint left. Area is
// in the window's pixels, as is the picture chosen here, so source and target share their
// coordinates.
void TWin32Painter::Show(HDC Target, const RECT& Area) const
{
    const HDC Shown = FResampler == nullptr ? FGame.DC : FScreen.DC;
    BitBlt(Target, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, Shown, Area.left, Area.top,
           SRCCOPY);
}
