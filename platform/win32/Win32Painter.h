// Draws a form's sprites with GDI into a memory bitmap the size of the
// window's client area, and asks the window to repaint only the rectangles
// that changed since the last frame.
#pragma once

// Our window-system layer's names first: <windows.h> makes macros of some.
#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"

#include <windows.h>

class TForm;
class TImage;

class TWin32Painter {
public:
    // Scale 2 draws every pixel of the form as 2 x 2 on the screen.
    TWin32Painter(HWND Window, int ClientWidth, int ClientHeight, int Scale);
    ~TWin32Painter();
    TWin32Painter(const TWin32Painter&) = delete;
    TWin32Painter& operator=(const TWin32Painter&) = delete;

    // Composes what changed and invalidates it. Raises Exception when GDI
    // cannot draw a picture.
    void Paint(const TForm& Form);
    // WM_PAINT: copies the composed picture to the window.
    void Show(HDC Target, const RECT& Area) const;

private:
    struct TDrawnPicture {
        HBITMAP Bitmap = nullptr;  // the picture at its drawn size on the screen
        COLORREF Key = 0;          // the transparent colour
    };

    TDrawnPicture Prepare(const TImage& Image, const TLook& Look);

    HWND FWindow;
    int FWidth, FHeight, FScale;
    HDC FCanvas = nullptr;  // holds the composed window
    HBITMAP FCanvasBitmap = nullptr;
    HGDIOBJ FCanvasOld = nullptr;
    HDC FSpriteDC = nullptr;  // selects one sprite's picture at a time
    TChangedAreas FChanged;
    TPictureCache<TDrawnPicture> FPictures{[](TDrawnPicture Picture) { DeleteObject(Picture.Bitmap); }};
};
