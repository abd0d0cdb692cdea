// Draws a form's sprites on its window's own surface, sending the X server only
// the rectangles that changed since the last frame. At a scale above 1 the game
// is drawn at its own size first, then each pixel copied as a Scale x Scale block.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TForm;
class TImage;

class TSdlPainter {
public:
    TSdlPainter(SDL_Window* Window, int Scale) : FWindow(Window), FScale(Scale) {}
    ~TSdlPainter();
    TSdlPainter(const TSdlPainter&) = delete;
    TSdlPainter& operator=(const TSdlPainter&) = delete;

    // The window's contents were lost (exposed, resized): redraw it all.
    void Invalidate() { FWhole = true; }
    // Raises Exception when the window has no surface to draw on.
    void Paint(const TForm& Form);

private:
    // What a sprite shows: where, and which picture at which size.
    struct TLook {
        SDL_Rect Rect{0, 0, 0, 0};  // empty when nothing is shown
        const std::uint32_t* Bits = nullptr;
        int PictureWidth = 0;
        int PictureHeight = 0;
        bool Stretch = false;
        bool Transparent = false;
        bool operator==(const TLook& O) const;
        bool operator!=(const TLook& O) const { return !(*this == O); }
    };
    struct TSprite {
        TLook Drawn;                    // as it is on screen now
        SDL_Surface* Picture = nullptr; // the picture at its drawn size, transparency keyed
        TLook Prepared;                 // what Picture was made for
        bool Seen = false;
    };

    static TLook LookOf(const TImage& Image);
    void Prepare(TSprite& Sprite, const TImage& Image);
    void AddDirty(const SDL_Rect& Old, const SDL_Rect& New);
    SDL_Surface* Canvas(SDL_Surface* Window);
    void Enlarge(SDL_Surface* Window);

    SDL_Window* FWindow;
    int FScale;
    SDL_Surface* FCanvas = nullptr;  // the game at its own size, when the window is larger
    bool FWhole = true;
    std::unordered_map<const TImage*, TSprite> FSprites;
    // Kept between frames, so that drawing a frame allocates nothing.
    std::vector<SDL_Rect> FDirty;
    std::vector<SDL_Rect> FRects;
};
