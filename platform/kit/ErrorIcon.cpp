/*
 * Builds the icon once, on the first call, by painting the pixels of its transparent colour in the
 * box's face colour, and returns that same bitmap afterwards.
 */
#include "ErrorIcon.h"

#include "Assets.h"
#include "BoxColors.h"

const TBitmap& ErrorIconOnFace()
{
    static const TBitmap Icon = [] {
        TBitmap Made;
        Made.LoadFromBmp(ErrorIconBmp.Data, ErrorIconBmp.Size);
        const std::uint32_t Clear = Made.TransparentColor();
        const std::uint32_t Face = (BoxFaceColor.R << 16) | (BoxFaceColor.G << 8) | BoxFaceColor.B;
        for (std::uint32_t& Pixel : Made.Pixels)
            if (Pixel == Clear)
                Pixel = Face;
        return Made;
    }();
    return Icon;
}
