/*
 * Works out a message box's rectangles from text already measured. LayOutBox places everything
 * left to right, from the top margin down to the buttons, and MirroredBox flips that finished
 * layout, so it has to come second.
 */
#include "MessageBoxLayout.h"

#include <algorithm>

#include "ScreenScale.h"

std::vector<std::string> LinesOf(const std::string& Text)
{
    // Starting with one line keeps back() valid; a text ending in '\n' gets an empty last line.
    std::vector<std::string> Lines(1);
    for (char C : Text) {
        if (C == '\n')
            Lines.emplace_back();
        else
            Lines.back() += C;
    }
    return Lines;
}

TBoxLayout LayOutBox(const TBoxText& Text, bool HasIcon, int ButtonCount, double Scale)
{
    TBoxLayout Box;
    const int M = Scaled(BoxMargin, Scale), IconSize = Scaled(BoxIconSize, Scale);
    const int ButtonWidth = Scaled(BoxButtonWidth, Scale), ButtonHeight = Scaled(BoxButtonHeight, Scale);
    const int Gap = Scaled(BoxButtonGap, Scale);
    Box.HasIcon = HasIcon;
    const int TextLeft = HasIcon ? M + IconSize + M : M;
    const int TextHeight = static_cast<int>(Text.LineWidths.size()) * Text.LineHeight;
    int TextTop = M;
    int Bottom = M + TextHeight;
    if (HasIcon) {
        Box.Icon = TBoxRect{M, M, IconSize, IconSize};
        // A short text sits level with the middle of the icon.
        TextTop = M + std::max(0, (IconSize - TextHeight) / 2);
        Bottom = std::max(Bottom, M + IconSize);
    }
    int TextWidth = 0;
    for (std::size_t I = 0; I < Text.LineWidths.size(); ++I) {
        Box.Lines.push_back(TBoxRect{TextLeft, TextTop + static_cast<int>(I) * Text.LineHeight, Text.LineWidths[I],
                                     Text.LineHeight});
        TextWidth = std::max(TextWidth, Text.LineWidths[I]);
    }

    const int RowWidth = ButtonCount * ButtonWidth + (ButtonCount - 1) * Gap;
    // The wider of text and buttons decides: two buttons at scale 1 take 156, so the box is at
    // least 180 wide.
    Box.Width = std::max(TextLeft + TextWidth + M, M + RowWidth + M);
    const int ButtonTop = Bottom + Scaled(BoxTextToButtons, Scale);
    Box.Height = ButtonTop + ButtonHeight + M;
    // The row of buttons is centred under the text.
    int X = (Box.Width - RowWidth) / 2;
    for (int I = 0; I < ButtonCount; ++I) {
        Box.Buttons.push_back(TBoxRect{X, ButtonTop, ButtonWidth, ButtonHeight});
        X += ButtonWidth + Gap;
    }
    return Box;
}

TBoxLayout MirroredBox(TBoxLayout Box)
{
    // In a box 180 wide, buttons 75 wide at 12 and 93 change places. Lines keep their own widths,
    // so their right edges line up.
    const auto Mirror = [&](TBoxRect& R) { R.Left = Box.Width - R.Left - R.Width; };
    Mirror(Box.Icon);
    for (TBoxRect& Line : Box.Lines)
        Mirror(Line);
    for (TBoxRect& Button : Box.Buttons)
        Mirror(Button);
    return Box;
}
