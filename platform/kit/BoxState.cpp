/*
 * Holds a message box's buttons, focus and answer, with no drawing. Keys, access letters and
 * clicks that answer go through Press, which keeps the first answer and ignores later ones, as
 * Close does with IDCLOSED. TBoxLoop runs rounds until an answer is there.
 */
#include "BoxState.h"

#include "platform/System.h"

std::vector<TBoxButton> ButtonsOf(int Flags, const TBoxWords& Words)
{
    if ((Flags & 0x0F) == MB_YESNO)
        return {{Words.Yes, IDYES}, {Words.No, IDNO}};
    return {{Words.Ok, IDOK}};
}

int TBoxState::Find(int Answer) const
{
    for (std::size_t I = 0; I < FButtons.size(); ++I)
        if (FButtons[I].Answer == Answer)
            return static_cast<int>(I);
    return -1;
}

void TBoxState::Press(int Button)
{
    if (FAnswered || Button < 0 || Button >= static_cast<int>(FButtons.size()))
        return;
    FAnswered = true;
    FAnswer = FButtons[Button].Answer;
}

void TBoxState::MoveFocus(int By)
{
    const int Count = static_cast<int>(FButtons.size());
    // The second % handles a negative remainder: with two buttons, focus 0 and By -1 give -1, then
    // 1.
    FFocus = ((FFocus + By) % Count + Count) % Count;
}

void TBoxState::Key(TBoxKey Key, bool Shift)
{
    switch (Key) {
    case TBoxKey::Return:
    case TBoxKey::Space:
        Press(FFocus);
        break;
    case TBoxKey::Tab:
        MoveFocus(Shift ? -1 : 1);
        break;
    case TBoxKey::Left:
        MoveFocus(-1);
        break;
    case TBoxKey::Right:
        MoveFocus(1);
        break;
    case TBoxKey::Escape:
        // Escape means No where there is one, otherwise OK.
        Press(Find(IDNO) >= 0 ? Find(IDNO) : Find(IDOK));
        break;
    case TBoxKey::Other:
        break;
    }
}

void TBoxState::Type(char32_t Letter)
{
    const char32_t Folded = FoldedLetter(Letter);
    // AccessOf gives 0 for an unmarked caption, so a zero letter would press that button.
    if (Folded == 0)
        return;
    for (std::size_t I = 0; I < FButtons.size(); ++I)
        if (AccessOf(FButtons[I].Caption) == Folded) {
            Press(static_cast<int>(I));
            return;
        }
}

void TBoxState::KeyDown(int VirtualKey, bool Shift)
{
    if (const char32_t Letter = BoxLetterOf(VirtualKey))
        Type(Letter);
    else
        Key(BoxKeyOf(VirtualKey), Shift);
}

void TBoxState::MouseDown(int Button)
{
    FOver = Button;
    FHeld = Button;
    if (Button >= 0)
        FFocus = Button;
}

void TBoxState::MouseUp(int Button)
{
    // Releasing elsewhere than on the button first pressed answers nothing.
    if (FHeld >= 0 && FHeld == Button)
        Press(Button);
    FHeld = -1;
    FOver = Button;
}

void TBoxState::Close()
{
    if (FAnswered)
        return;
    FAnswered = true;
    FAnswer = IDCLOSED;
}
