// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/System.h"

#include "Win32Painter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

Exception Failure(const char* What)
{
    // Read before any string is built, since a later system call may replace the thread's last
    // error.
    const DWORD Error = GetLastError();
    return Exception(Error == 0 ? std::string(What) : std::string(What) + " (error " + std::to_string(Error) + ")");
}

[[noreturn]] void Fail(const char* What)
{
    throw Failure(What);
}

// Our pixels are 0xRRGGBB; GDI's colours are 0xBBGGRR.
COLORREF ColourOf(std::uint32_t Pixel)
{
    // 0xFF8000 splits into red 0xFF, green 0x80 and blue 0, which RGB packs as 0x0080FF.
    return RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF);
}

BITMAPINFO TopDown(int Width, int Height)
{
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Width;
    // A negative height tells GDI that the first row in memory is the top one.
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB in memory order B, G, R, 0: as our pixels
    Info.bmiHeader.biCompression = BI_RGB;
    return Info;
}

}  // namespace

TWin32Painter::TWin32Painter(HWND Window, int ClientWidth, int ClientHeight, int Scale)
    : FWindow(Window), FWidth(ClientWidth), FHeight(ClientHeight), FScale(Scale)
{
    HDC Screen = GetDC(Window);
    FCanvas = CreateCompatibleDC(Screen);
    FSpriteDC = CreateCompatibleDC(Screen);
    // Made from the window's DC, not from FCanvas: a new memory DC holds a monochrome bitmap, and
    // one compatible with it would have no colours.
    FCanvasBitmap = CreateCompatibleBitmap(Screen, FWidth * FScale, FHeight * FScale);
    ReleaseDC(Window, Screen);
    if (FCanvas == nullptr || FSpriteDC == nullptr || FCanvasBitmap == nullptr)
        Fail("Cannot make the game's picture");
    FCanvasOld = SelectObject(FCanvas, FCanvasBitmap);
}

TWin32Painter::~TWin32Painter()
{
    // GDI does not delete a bitmap while a DC has it selected, so the DC's first one goes back in
    // beforehand.
    SelectObject(FCanvas, FCanvasOld);
    DeleteObject(FCanvasBitmap);
    DeleteDC(FCanvas);
    DeleteDC(FSpriteDC);
}

// The picture at the size it is drawn on the screen.
TWin32Painter::TDrawnPicture TWin32Painter::Prepare(const TImage& Image, const TLook& Look)
{
    TDrawnPicture Picture;
    const int W = Look.Rect.Width, H = Look.Rect.Height;
    Picture.Bitmap = CreateCompatibleBitmap(FCanvas, W * FScale, H * FScale);
    if (Picture.Bitmap == nullptr)
        Fail("Cannot draw a picture");
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    const BITMAPINFO Info = TopDown(Bitmap.Width, Bitmap.Height);
    const HGDIOBJ Old = SelectObject(FSpriteDC, Picture.Bitmap);
    // Whole pixels: each screen pixel takes the nearest picture pixel.
    SetStretchBltMode(FSpriteDC, COLORONCOLOR);
    // With Stretch the whole bitmap fills the control; without it a control-sized part is taken
    // from the top left. A 30-row control on a 40-row bitmap starts at 40 - 30 = 10 and gets the
    // top 30 rows.
    const int FromW = Look.Stretch ? Bitmap.Width : W, FromH = Look.Stretch ? Bitmap.Height : H;
    // The source rectangle counts from the bottom row for a top-down DIB.
    const int Lines = StretchDIBits(FSpriteDC, 0, 0, W * FScale, H * FScale, 0, Bitmap.Height - FromH, FromW, FromH,
                                    Bitmap.Pixels.data(), &Info, DIB_RGB_COLORS, SRCCOPY);
    SelectObject(FSpriteDC, Old);
    if (Lines == 0) {
        // Built before DeleteObject, which could change the error code it reports.
        const Exception Failed = Failure("Cannot draw a picture");
        DeleteObject(Picture.Bitmap);
        throw Failed;
    }
    // Stretching with COLORONCOLOR repeats or drops pixels but blends none, so the key colour
    // still matches exactly in the scaled picture.
    Picture.Key = ColourOf(Bitmap.TransparentColor());
    return Picture;
}

// Update comes first: the areas, the images gone and each image's look are all read from FChanged
// afterwards. Every changed area is then rebuilt from the background up, with the controls laid
// over it in the form's order.
void TWin32Painter::Paint(const TForm& Form)
{
    const std::vector<TArea>& Areas = FChanged.Update(Form, FWidth, FHeight);
    FPictures.Forget(FChanged.Gone());

    const HBRUSH Background = CreateSolidBrush(RGB(Form.Color.R, Form.Color.G, Form.Color.B));
    try {
        for (const TArea& R : Areas) {
            const RECT OnScreen{R.Left * FScale, R.Top * FScale, (R.Left + R.Width) * FScale,
                                (R.Top + R.Height) * FScale};
            // IntersectClipRect can only shrink the clip, so it is saved for each area and
            // restored after it; otherwise the second area would be cut down to its overlap with
            // the first.
            SaveDC(FCanvas);
            IntersectClipRect(FCanvas, OnScreen.left, OnScreen.top, OnScreen.right, OnScreen.bottom);
            FillRect(FCanvas, &OnScreen, Background);
            for (const TImage* Image : Form.Controls()) {
                const TLook& Drawn = FChanged.Drawn(Image);
                if (!Drawn.Rect.Overlaps(R))
                    continue;
                // Prepare borrows FSpriteDC and puts its old bitmap back, even when it throws, so
                // the DC is free for the blit below.
                const TDrawnPicture& Picture = FPictures.Get(Image, Drawn, [&] { return Prepare(*Image, Drawn); });
                const TArea& S = Drawn.Rect;
                const int W = S.Width * FScale, H = S.Height * FScale;
                const HGDIOBJ Old = SelectObject(FSpriteDC, Picture.Bitmap);
                if (Drawn.Transparent)
                    TransparentBlt(FCanvas, S.Left * FScale, S.Top * FScale, W, H, FSpriteDC, 0, 0, W, H, Picture.Key);
                else
                    BitBlt(FCanvas, S.Left * FScale, S.Top * FScale, W, H, FSpriteDC, 0, 0, SRCCOPY);
                SelectObject(FSpriteDC, Old);
            }
            RestoreDC(FCanvas, -1);
            // FALSE leaves the window's background unerased, which avoids a flicker before Show
            // copies the finished picture over it.
            InvalidateRect(FWindow, &OnScreen, FALSE);
        }
    } catch (...) {
        // A frame drawn only in part: all of it is drawn again next time.
        RestoreDC(FCanvas, -1);
        DeleteObject(Background);
        FChanged.Invalidate();
        throw;
    }
    DeleteObject(Background);
}

// Area is in screen pixels, already scaled, and the canvas matches the client area, so the same
// coordinates serve both sides.
void TWin32Painter::Show(HDC Target, const RECT& Area) const
{
    BitBlt(Target, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, FCanvas, Area.left, Area.top,
           SRCCOPY);
}
