/*
 * Keeps a sprite in the list of at most one form, leaving the old list before joining the new.
 */
#include "Image.h"

#include "Form.h"

TImage::~TImage()
{
    SetParent(nullptr);
}

void TImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    if (FAutoSize && !Picture.Bitmap.Empty()) {
        Width = Picture.Width();
        Height = Picture.Height();
    }
}

void TImage::SetParent(TForm* Value)
{
    // Returning here keeps the sprite's place in the drawing order.
    if (FParent == Value)
        return;
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    FParent = Value;
    if (FParent != nullptr)
        FParent->InsertControl(this);
}
