// Draws a form's sprites on the page's canvas, only the rectangles that
// changed since the last frame. Each picture is made once per drawn size, as
// a canvas of its own with its transparent colour cleared, so that a frame
// only copies pictures; at 2 canvas pixels a game pixel the copy enlarges
// without smoothing, each pixel a whole 2 x 2 square.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/kit/ChangedAreas.h"

class TForm;
class TImage;

class TWebPainter {
public:
    TWebPainter() = default;
    ~TWebPainter();
    TWebPainter(const TWebPainter&) = delete;
    TWebPainter& operator=(const TWebPainter&) = delete;

    void Paint(const TForm& Form);

private:
    struct TDrawnPicture {
        int Id = 0;       // the page's name for it
        TLook Prepared;   // what it was made for
    };

    int Prepare(const TImage& Image, const TLook& Look);

    TChangedAreas FChanged;
    std::unordered_map<const TImage*, TDrawnPicture> FPictures;
    int FLastId = 0;
    // Kept, so that a frame or a new picture seldom allocates.
    std::vector<std::uint8_t> FRgba;
    std::vector<int> FFrame;
};

// A picture at its drawn size, 4 bytes a pixel, red first: stretched by
// whole pixels (nearest), or cut at the top left; its bottom-left colour
// cleared when it is transparent.
void PictureRgba(const TImage& Image, const TLook& Look, std::vector<std::uint8_t>& Rgba);
