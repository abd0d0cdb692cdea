// Draws a form's sprites with GDI into a memory bitmap the size of the
// window's client area, and asks the window to repaint only the rectangles
// that changed since the last frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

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
    // What a sprite shows: where (in the form's pixels), and which picture.
    struct TLook {
        RECT Rect{0, 0, 0, 0};  // empty when nothing is shown
        const std::uint32_t* Bits = nullptr;
        int PictureWidth = 0;
        int PictureHeight = 0;
        bool Stretch = false;
        bool Transparent = false;
        bool operator==(const TLook& O) const;
        bool operator!=(const TLook& O) const { return !(*this == O); }
    };
    struct TSprite {
        TLook Drawn;
        HBITMAP Picture = nullptr;  // the picture at its drawn size on the screen
        TLook Prepared;             // what Picture was made for
        COLORREF Key = 0;           // the transparent colour
        bool Seen = false;
    };

    static TLook LookOf(const TImage& Image);
    void Prepare(TSprite& Sprite, const TImage& Image);
    void AddDirty(const RECT& Old, const RECT& New);

    HWND FWindow;
    int FWidth, FHeight, FScale;
    HDC FCanvas = nullptr;  // holds the composed window
    HBITMAP FCanvasBitmap = nullptr;
    HGDIOBJ FCanvasOld = nullptr;
    HDC FSpriteDC = nullptr;  // selects one sprite's picture at a time
    bool FWhole = true;
    std::unordered_map<const TImage*, TSprite> FSprites;
    std::vector<RECT> FDirty;
};
