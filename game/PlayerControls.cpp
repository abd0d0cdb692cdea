// The player's keys: steer along the bottom, fire straight up, Escape to close.

#include "GameForm.h"
#include "platform/Image.h"

void TGameForm::FormKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/)
{
    if (Key == VK_LEFT) {
        if (Image2->Left >= 10)
            Image2->Left = Image2->Left - 10;
    }
    if (Key == VK_RIGHT) {
        if (Image2->Left + Image2->Width <= Width() - 20)
            Image2->Left = Image2->Left + 10;
    }
    if (Key == VK_ESCAPE)
        Close();

    // A new shot only once the newest has climbed 50 pixels clear of the ship.
    const bool SpacingAllows = Game.ShotTail == nullptr ||
                               Game.ShotTail->Image->Top + Game.ShotTail->Image->Height + 50 <= Image2->Top;
    if ((Key == VK_UP || Key == VK_CONTROL) && SpacingAllows) {
        auto* Node = new TShotNode{nullptr, nullptr};
        // Owned by the application like the window itself; the node destroys it
        // when the shot leaves the list.
        Node->Image = new TImage(Owner());
        Node->Image->SetParent(this);
        Node->Image->Picture.Assign(Image3->Picture);
        Node->Image->Transparent = true;
        Node->Image->SetAutoSize(true);
        Node->Image->Top = Image2->Top - Node->Image->Height - 5;
        Node->Image->Left = (Image2->Width - Node->Image->Width) / 2 + Image2->Left;
        Node->Image->Visible = true;
        AppendShot(Game, Node);
    }
}
