// Draws a form's sprites on its window's own surface, sending the X server only
// the rectangles that changed since the last frame. At a scale above 1 the game
// is drawn at its own size first, then shown at the screen's scale by the
// kit's resampler: whole blocks at a whole scale, area averages between.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"
#include "platform/kit/Resampler.h"

class TForm;
class TImage;

class TSdlPainter {
public:
    TSdlPainter(SDL_Window* Window, double Scale) : FWindow(Window), FScale(Scale) {}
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
    SDL_Surface* Canvas(const TForm& Form, SDL_Surface* Window);
    void Enlarge(SDL_Surface* Window);

    SDL_Window* FWindow;
    double FScale;
    SDL_Surface* FCanvas = nullptr;  // the game at its own size, when the window is larger
    std::unique_ptr<TResampler> FResampler;  // from FCanvas to the window, with it
    TChangedAreas FChanged;
    // Each sprite's picture at its drawn size, transparency keyed.
    TPictureCache<SDL_Surface*> FPictures{SDL_FreeSurface};
    // Kept between frames, so that drawing a frame allocates nothing.
    std::vector<SDL_Rect> FRects;
};
