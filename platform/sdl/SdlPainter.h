// Draws a form's sprites on its window's own surface, sending the X server only
// the rectangles that changed since the last frame. At a scale above 1 the game
// is drawn at its own size first, then each pixel copied as a Scale x Scale block.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"

class TForm;
class TImage;

class TSdlPainter {
public:
    TSdlPainter(SDL_Window* Window, int Scale) : FWindow(Window), FScale(Scale) {}
    ~TSdlPainter();
    TSdlPainter(const TSdlPainter&) = delete;
    TSdlPainter& operator=(const TSdlPainter&) = delete;

    // The window's contents were lost (exposed, resized): redraw it all.
    void Invalidate() { FChanged.Invalidate(); }
    // Raises Exception when the window has no surface to draw on, or a
    // picture cannot be made; all of it is drawn again the next time.
    void Paint(const TForm& Form);

private:
    void PaintChanged(const TForm& Form);
    SDL_Surface* Canvas(SDL_Surface* Window);
    void Enlarge(SDL_Surface* Window);

    SDL_Window* FWindow;
    int FScale;
    SDL_Surface* FCanvas = nullptr;  // the game at its own size, when the window is larger
    TChangedAreas FChanged;
    // Each sprite's picture at its drawn size, transparency keyed.
    TPictureCache<SDL_Surface*> FPictures{SDL_FreeSurface};
    // Kept between frames, so that drawing a frame allocates nothing.
    std::vector<SDL_Rect> FRects;
};
