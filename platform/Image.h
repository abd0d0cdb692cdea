// A picture control on a form: a sprite. Position and size are in pixels of
// the form's client area; writes take effect at once.
#pragma once

#include "Components.h"
#include "Picture.h"

class TForm;

class TImage : public TComponent {
public:
    explicit TImage(TComponent* AOwner) : TComponent(AOwner) {}
    ~TImage() override;

    int Left = 0;
    int Top = 0;
    int Width = 105;
    int Height = 105;
    int Tag = 0;
    bool Stretch = false;      // draw the picture scaled to Width x Height
    bool Transparent = false;  // the picture's bottom-left colour shows the background
    bool Visible = true;
    TPicture Picture;

    bool AutoSize() const { return FAutoSize; }
    // Turning it on gives the sprite its picture's own size at once.
    void SetAutoSize(bool Value);

    TForm* Parent() const { return FParent; }
    // Puts the sprite on a form, drawn above the sprites already there.
    void SetParent(TForm* Value);

private:
    bool FAutoSize = false;
    TForm* FParent = nullptr;
};
