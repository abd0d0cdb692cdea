// Draws a form's sprites for the page's canvas, only the rectangles that
// changed since the last frame: composed at the game's own size in the
// WebAssembly's memory, then each device pixel that shows some of them the
// average of the game pixels under it (the kit's resampler), and the page
// puts those device pixels on the canvas, which holds exactly the device
// pixels it is shown over. The scale is the page's: its fit times the
// screen's ratio; when it changes the canvas is made again and all redrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"
#include "platform/kit/Resampler.h"

class TForm;
class TImage;

class TWebPainter {
public:
    TWebPainter();
    TWebPainter(const TWebPainter&) = delete;
    TWebPainter& operator=(const TWebPainter&) = delete;

    void Paint(const TForm& Form);

private:
    using TPicture = std::vector<std::uint32_t>*;
    void MakeCanvas(const TForm& Form, double Scale);
    void Compose(const TForm& Form, const TArea& Area);

    // First: none made before it to undo should its making throw, which
    // spares emscripten's script a call of its own for it.
    TResampler FResampler{0, 0, 1};
    TChangedAreas FChanged;
    TPictureCache<TPicture> FPictures;
    int FWidth = 0, FHeight = 0;
    // The game's picture and the device's, 4 bytes a pixel, red first.
    std::vector<std::uint32_t> FGame, FDevice;
    // Kept, so that a frame seldom allocates.
    std::vector<int> FPut;
};

// A picture at its drawn size, 4 bytes a pixel, red first: stretched by
// whole pixels (nearest), or cut at the top left; its bottom-left colour
// cleared (all four bytes 0) when it is transparent.
void PictureRgba(const TImage& Image, const TLook& Look, std::vector<std::uint32_t>& Rgba);
