/*
 * Splits a message into lines and computes a box's rectangles from their measured sizes. LayOutBox
 * works from the top down: icon and text fix the bottom edge, the buttons go below it, and the
 * wider of the text and the button row sets the width.
 */
#include "MessageBoxLayout.h"

#include <algorithm>

std::vector<std::string> LinesOf(const std::string& Text)
{
    // Starting with one line means "a\n" gives two, the second empty.
    std::vector<std::string> Lines(1);
    for (char C : Text) {
        if (C == '\n')
            Lines.emplace_back();
        else
            Lines.back() += C;
    }
    return Lines;
}

TBoxLayout LayOutBox(const TBoxText& Text, bool HasIcon, int ButtonCount, int Scale)
{
    TBoxLayout Box;
    const int M = BoxMargin * Scale;
    Box.HasIcon = HasIcon;
    const int TextLeft = HasIcon ? M + BoxIconSize * Scale + M : M;
    const int TextHeight = static_cast<int>(Text.LineWidths.size()) * Text.LineHeight;
    int TextTop = M;
    int Bottom = M + TextHeight;
    if (HasIcon) {
        Box.Icon = TBoxRect{M, M, BoxIconSize * Scale, BoxIconSize * Scale};
        // A short text sits level with the middle of the icon.
        TextTop = M + std::max(0, (BoxIconSize * Scale - TextHeight) / 2);
        // The taller of text and icon counts: at scale 1, three 15-pixel lines end at 12 + 45 =
        // 57, the icon at 44.
        Bottom = std::max(Bottom, M + BoxIconSize * Scale);
    }
    int TextWidth = 0;
    for (std::size_t I = 0; I < Text.LineWidths.size(); ++I) {
        Box.Lines.push_back(TBoxRect{TextLeft, TextTop + static_cast<int>(I) * Text.LineHeight, Text.LineWidths[I],
                                     Text.LineHeight});
        TextWidth = std::max(TextWidth, Text.LineWidths[I]);
    }

    // Two buttons at scale 1 take 150 + 6 = 156, so the box is at least 180 wide.
    const int RowWidth = ButtonCount * BoxButtonWidth * Scale + (ButtonCount - 1) * BoxButtonGap * Scale;
    Box.Width = std::max(TextLeft + TextWidth + M, M + RowWidth + M);
    const int ButtonTop = Bottom + BoxTextToButtons * Scale;
    Box.Height = ButtonTop + BoxButtonHeight * Scale + M;
    // The row of buttons is centred under the text.
    int X = (Box.Width - RowWidth) / 2;
    for (int I = 0; I < ButtonCount; ++I) {
        Box.Buttons.push_back(TBoxRect{X, ButtonTop, BoxButtonWidth * Scale, BoxButtonHeight * Scale});
        X += (BoxButtonWidth + BoxButtonGap) * Scale;
    }
    return Box;
}
