// Draws a form's sprites on the page's canvas, only the rectangles that
// changed since the last frame. Each picture is made once per drawn size, as
// a canvas of its own with its transparent colour cleared, so that a frame
// only copies pictures; at 2 canvas pixels a game pixel the copy enlarges
// without smoothing, each pixel a whole 2 x 2 square.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit/ChangedAreas.h"
#include "platform/kit/PictureCache.h"

class TForm;
class TImage;

class TWebPainter {
public:
    TWebPainter();
    TWebPainter(const TWebPainter&) = delete;
    TWebPainter& operator=(const TWebPainter&) = delete;

    void Paint(const TForm& Form);

private:
    int Prepare(const TImage& Image, const TLook& Look);

    TChangedAreas FChanged;
    TPictureCache<int> FPictures;  // the page's name for each
    int FLastId = 0;
    // Kept, so that a frame or a new picture seldom allocates.
    std::vector<std::uint8_t> FRgba;
    std::vector<int> FFrame;
};

// A picture at its drawn size, 4 bytes a pixel, red first: stretched by
// whole pixels (nearest), or cut at the top left; its bottom-left colour
// cleared when it is transparent.
void PictureRgba(const TImage& Image, const TLook& Look, std::vector<std::uint8_t>& Rgba);
