// Draws a form's sprites with GDI into a picture of the form's own pixels,
// shows it at the window's scale, each screen pixel that picture averaged
// over its area, and asks the window to repaint only the rectangles that
// changed since the last frame.
#pragma once

// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"
#include "platform/kit/Resampler.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TForm;
class TImage;

class TWin32Painter {
public:
    // At Scale (1 or more) the client area is round(ClientWidth x Scale) by
    // round(ClientHeight x Scale) of the screen's pixels.
    TWin32Painter(HWND Window, int ClientWidth, int ClientHeight, double Scale);
    ~TWin32Painter();
    TWin32Painter(const TWin32Painter&) = delete;
    TWin32Painter& operator=(const TWin32Painter&) = delete;

    // Composes what changed and invalidates it. Raises Exception when GDI
    // cannot draw a picture.
    void Paint(const TForm& Form);
    // WM_PAINT: copies the picture at the screen's scale to the window.
    void Show(HDC Target, const RECT& Area) const;

private:
    struct TDrawnPicture {
        HBITMAP Bitmap = nullptr;  // the picture at its drawn size in the form's pixels
        COLORREF Key = 0;          // the transparent colour
    };
    // A picture whose pixels GDI draws in and the resampler reads or writes.
    struct TPixels {
        HDC DC = nullptr;
        HBITMAP Bitmap = nullptr;
        HGDIOBJ Old = nullptr;
        std::uint32_t* Bits = nullptr;
        int Width = 0, Height = 0;
        int Pitch() const { return Width * 4; }
    };

    TDrawnPicture Prepare(const TImage& Image, const TLook& Look);
    static void Make(TPixels& Pixels, HDC Screen, int Width, int Height);
    static void Free(TPixels& Pixels);

    HWND FWindow;
    int FWidth, FHeight;
    TPixels FGame;    // the form's pixels, composed
    TPixels FScreen;  // the same at the screen's scale; none at scale 1, where FGame is shown as it is
    std::unique_ptr<TResampler> FResampler;
    HDC FSpriteDC = nullptr;  // selects one sprite's picture at a time
    TChangedAreas FChanged;
    TPictureCache<TDrawnPicture> FPictures{[](TDrawnPicture Picture) { DeleteObject(Picture.Bitmap); }};
};
