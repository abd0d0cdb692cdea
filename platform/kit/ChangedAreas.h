// Which parts of a form's client area changed since the last frame: the
// places each sprite left and entered, or the whole area after the window's
// contents were lost. The painters redraw only these; the pictures they draw
// with are theirs.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class TForm;
class TImage;

// In the form's pixels.
struct TArea {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    // Both have some pixels in common.
    bool Overlaps(const TArea& O) const;
    bool operator==(const TArea& O) const
    {
        return Left == O.Left && Top == O.Top && Width == O.Width && Height == O.Height;
    }
};

// The pixels A and B have in common; empty when they have none.
TArea Intersection(const TArea& A, const TArea& B);

// What a sprite shows: where, and which picture at which size.
struct TLook {
    TArea Rect;  // empty when nothing is shown
    const std::uint32_t* Bits = nullptr;
    int PictureWidth = 0;
    int PictureHeight = 0;
    bool Stretch = false;
    bool Transparent = false;
    bool operator==(const TLook& O) const;
    bool operator!=(const TLook& O) const { return !(*this == O); }
    // The same picture at the same size, wherever it is.
    bool SamePicture(const TLook& O) const;
};

class TChangedAreas {
public:
    // The window's contents were lost (exposed, resized): all of it changed.
    void Invalidate() { FWhole = true; }

    // Compares the form's sprites with how they were drawn last, and gives
    // what changed, cut to a client area of Width x Height; nothing when
    // nothing changed. From here on Drawn() is how the sprites are now.
    const std::vector<TArea>& Update(const TForm& Form, int Width, int Height);
    // How a sprite of the form is drawn, as of the last Update.
    const TLook& Drawn(const TImage* Image) const { return FSprites.at(Image).Drawn; }
    // The sprites that left the form in the last Update: the painter can let
    // go of their pictures.
    const std::vector<const TImage*>& Gone() const { return FGone; }

private:
    struct TSprite {
        TLook Drawn;
        bool Seen = false;
    };

    void AddDirty(const TArea& Old, const TArea& New);

    bool FWhole = true;
    std::unordered_map<const TImage*, TSprite> FSprites;
    // Kept between frames, so that a frame allocates nothing.
    std::vector<TArea> FDirty;
    std::vector<TArea> FAreas;
    std::vector<const TImage*> FGone;
};
