// A message box's buttons and what they have been told: which one has the
// focus, which one the mouse holds down, and the answer once there is one.
// The first button has the focus at the start.
#pragma once

#include <vector>

#include "BoxCaption.h"
#include "BoxKeys.h"

struct TBoxButton {
    const char* Caption;  // with its access mark, as the catalogs write it (CaptionOf, AccessOf read it)
    int Answer;           // IDOK, IDYES, IDNO
};

// The buttons' captions with their access marks, in one language; they
// last as long as the boxes that show them.
struct TBoxWords {
    const char* Yes;
    const char* No;
    const char* Ok;
};

// The captions in English, as the catalogs key them (po/zarnok.pot).
constexpr TBoxWords EnglishBoxWords{"&Yes", "&No", "OK"};

// The buttons for MB_OK or MB_YESNO, left to right.
std::vector<TBoxButton> ButtonsOf(int Flags, const TBoxWords& Words = EnglishBoxWords);

class TBoxState {
public:
    explicit TBoxState(std::vector<TBoxButton> Buttons) : FButtons(std::move(Buttons)) {}

    const std::vector<TBoxButton>& Buttons() const { return FButtons; }
    int Focus() const { return FFocus; }
    // The button drawn pushed in: held down by the mouse with the pointer on it.
    int Pushed() const { return FHeld == FOver ? FHeld : -1; }
    bool Answered() const { return FAnswered; }
    int Answer() const { return FAnswer; }

    void Key(TBoxKey Key, bool Shift);
    // A letter typed: the button it is the access letter of, in either case,
    // answers; any other letter does nothing.
    void Type(char32_t Letter);
    // A key pressed by its virtual-key code: a letter by Type, the others
    // by Key.
    void KeyDown(int VirtualKey, bool Shift);
    // Button is the one under the pointer, -1 for none. A click presses a
    // button when it is pressed and released on it.
    void MouseDown(int Button);
    void MouseMove(int Button) { FOver = Button; }
    void MouseUp(int Button);
    // The window was asked to close: no button's answer.
    void Close();

private:
    void Press(int Button);
    void MoveFocus(int By);
    int Find(int Answer) const;

    std::vector<TBoxButton> FButtons;
    int FFocus = 0;
    int FHeld = -1;
    int FOver = -1;
    bool FAnswered = false;
    int FAnswer = 0;
};
