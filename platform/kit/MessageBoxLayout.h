// A message box as the original platform lays it out and answers its keys:
// the text (and the error icon) above a row of buttons 75 x 23 at 96 dpi,
// the first button focused at the start. No drawing here: the SDL box draws
// what this part says, so that the layout and the keys run in tests headless.
#pragma once

#include <string>
#include <vector>

struct TBoxRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int X, int Y) const { return X >= Left && Y >= Top && X < Left + Width && Y < Top + Height; }
};

struct TBoxButton {
    const char* Text;
    int Answer;  // IDOK, IDYES, IDNO
};

// The buttons for MB_OK or MB_YESNO, left to right.
std::vector<TBoxButton> ButtonsOf(int Flags);
// The text's lines, split on '\n'; an empty text is one empty line.
std::vector<std::string> LinesOf(const std::string& Text);

// The measured text: each line's width in pixels, and the font's line height.
struct TBoxText {
    std::vector<int> LineWidths;
    int LineHeight = 0;
};

struct TBoxLayout {
    int Width = 0, Height = 0;  // the box's client area
    bool HasIcon = false;
    TBoxRect Icon;
    std::vector<TBoxRect> Lines;  // where each line of text goes
    std::vector<TBoxRect> Buttons;
};

// Every dimension is multiplied by Scale (1, or 2 on a high-density screen);
// the text is measured in the font already scaled.
TBoxLayout LayOutBox(const TBoxText& Text, bool HasIcon, int ButtonCount, int Scale);

// What a key does in a box.
enum class TBoxKey { Return, Space, Tab, Left, Right, Escape, Y, N, Other };
// The box's keys, one map for every backend, as Windows' own boxes take them:
// Return and Space press the focused button, Tab moves the focus (back with
// Shift), Left and Up move it back, Right and Down on, Escape, Y and N answer;
// any other key does nothing. VirtualKey is the platform's virtual-key code.
TBoxKey BoxKeyOf(int VirtualKey);

// Which button has the focus, which one the mouse holds down, and the answer
// once there is one.
class TBoxState {
public:
    explicit TBoxState(std::vector<TBoxButton> Buttons) : FButtons(std::move(Buttons)) {}

    int Focus() const { return FFocus; }
    // The button drawn pushed in: held down by the mouse with the pointer on it.
    int Pushed() const { return FHeld == FOver ? FHeld : -1; }
    bool Answered() const { return FAnswered; }
    int Answer() const { return FAnswer; }

    void Key(TBoxKey Key, bool Shift);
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
