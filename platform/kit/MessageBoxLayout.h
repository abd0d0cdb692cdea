// Where a message box puts its text, its error icon and its row of buttons,
// as the original platform lays them out at 96 dpi. No drawing here: the SDL
// box draws what this part says, so that the layout runs in tests headless.
// The buttons and the answer are the box's state (BoxState.h).
#pragma once

#include <string>
#include <vector>

// A box's measures in pixels at 96 dpi: the margin around the text and the
// buttons, the error icon's side, the gap from the text to the buttons, a
// button's size and the gap between two buttons.
constexpr int BoxMargin = 12;
constexpr int BoxIconSize = 32;
constexpr int BoxTextToButtons = 14;
constexpr int BoxButtonWidth = 75;
constexpr int BoxButtonHeight = 23;
constexpr int BoxButtonGap = 6;

struct TBoxRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int X, int Y) const { return X >= Left && Y >= Top && X < Left + Width && Y < Top + Height; }
};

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

// Every measure is multiplied by Scale (the screen's, 1 or more) and rounded
// to whole pixels; the text is measured in the font already scaled.
TBoxLayout LayOutBox(const TBoxText& Text, bool HasIcon, int ButtonCount, double Scale);

// The box as the system lays it out in a language written right to left: a
// mirror of the left-to-right one, the icon on the right, every line of text
// flush right, the first button rightmost.
TBoxLayout MirroredBox(TBoxLayout Box);
