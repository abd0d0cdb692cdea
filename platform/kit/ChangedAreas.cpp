/*
 * Finds what to redraw by comparing each sprite's present look with the one kept from the last
 * Update. Differences gather in FDirty as rectangles in the form's pixels, and only at the end are
 * they cut to the client area and handed out in FAreas. The next Update refills that list and the
 * one behind Gone(), so a caller uses both before then.
 */
#include "ChangedAreas.h"

#include <algorithm>

#include "platform/Form.h"
#include "platform/Image.h"

// Areas with nothing in common give a zero or negative size, which Empty() accepts: spans 0 to 10
// and 15 to 20 give a width of -5.
TArea Intersection(const TArea& A, const TArea& B)
{
    const int Left = std::max(A.Left, B.Left), Top = std::max(A.Top, B.Top);
    const int Right = std::min(A.Left + A.Width, B.Left + B.Width);
    const int Bottom = std::min(A.Top + A.Height, B.Top + B.Height);
    return TArea{Left, Top, Right - Left, Bottom - Top};
}

namespace {

TArea Union(const TArea& A, const TArea& B)
{
    const int Left = std::min(A.Left, B.Left), Top = std::min(A.Top, B.Top);
    const int Right = std::max(A.Left + A.Width, B.Left + B.Width);
    const int Bottom = std::max(A.Top + A.Height, B.Top + B.Height);
    return TArea{Left, Top, Right - Left, Bottom - Top};
}

TLook LookOf(const TImage& Image)
{
    TLook Look;
    const TBitmap& Bitmap = Image.Picture.Bitmap;
    // Whatever shows nothing keeps the default look, so moving a hidden sprite compares equal and
    // dirties nothing.
    if (!Image.Visible || Bitmap.Empty() || Image.Width <= 0 || Image.Height <= 0)
        return Look;
    // The address stands for the picture; the pixels themselves are never compared.
    Look.Bits = Bitmap.Pixels.data();
    Look.PictureWidth = Bitmap.Width;
    Look.PictureHeight = Bitmap.Height;
    Look.Stretch = Image.Stretch;
    Look.Transparent = Image.Transparent;
    // Unstretched, the picture sits at the top left, cut to the sprite's size.
    const int W = Image.Stretch ? Image.Width : std::min(Image.Width, Bitmap.Width);
    const int H = Image.Stretch ? Image.Height : std::min(Image.Height, Bitmap.Height);
    Look.Rect = TArea{Image.Left, Image.Top, W, H};
    return Look;
}

}  // namespace

bool TArea::Overlaps(const TArea& O) const
{
    return !Intersection(*this, O).Empty();
}

bool TLook::operator==(const TLook& O) const
{
    return Rect == O.Rect && SamePicture(O);
}

bool TLook::SamePicture(const TLook& O) const
{
    return Rect.Width == O.Rect.Width && Rect.Height == O.Rect.Height && Bits == O.Bits &&
           PictureWidth == O.PictureWidth && PictureHeight == O.PictureHeight && Stretch == O.Stretch &&
           Transparent == O.Transparent;
}

void TChangedAreas::AddDirty(const TArea& Old, const TArea& New)
{
    // A sprite that moved a little: one rectangle over where it was and is.
    if (Old.Overlaps(New)) {
        // Lefts of 10 and 13 at width 20 become one area from 10 to 33.
        FDirty.push_back(Union(Old, New));
        return;
    }
    if (!Old.Empty())
        FDirty.push_back(Old);
    if (!New.Empty())
        FDirty.push_back(New);
}

const std::vector<TArea>& TChangedAreas::Update(const TForm& Form, int Width, int Height)
{
    FGone.clear();
    for (auto& Entry : FSprites)
        Entry.second.Seen = false;
    for (const TImage* Image : Form.Controls()) {
        const TLook Now = LookOf(*Image);
        TSprite& Sprite = FSprites[Image];  // a new one was drawn nowhere
        Sprite.Seen = true;
        if (Now != Sprite.Drawn) {
            // A new sprite's old area is empty, so only its present place is added.
            AddDirty(Sprite.Drawn.Rect, Now.Rect);
            Sprite.Drawn = Now;
        }
    }
    for (auto It = FSprites.begin(); It != FSprites.end();) {
        if (It->second.Seen) {
            ++It;
            continue;
        }
        // The pointer serves only as a key here and is not dereferenced.
        AddDirty(It->second.Drawn.Rect, TArea{});
        FGone.push_back(It->first);
        It = FSprites.erase(It);
    }

    const TArea Client{0, 0, Width, Height};
    if (FWhole) {
        // Replaces the collected areas only after the comparison, which has still brought each
        // Drawn up to date.
        FDirty.assign(1, Client);
        FWhole = false;
    }
    FAreas.clear();
    for (const TArea& Dirty : FDirty) {
        const TArea Inside = Intersection(Dirty, Client);
        if (!Inside.Empty())
            FAreas.push_back(Inside);
    }
    FDirty.clear();
    return FAreas;
}
