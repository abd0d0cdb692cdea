#include "MessageBoxLayout.h"

#include <algorithm>

#include "platform/System.h"

namespace {

// At 96 dpi, as the original platform's boxes measure.
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int TextToButtons = 14;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;

}  // namespace

std::vector<TBoxButton> ButtonsOf(int Flags)
{
    if ((Flags & 0x0F) == MB_YESNO)
        return {{"Yes", IDYES}, {"No", IDNO}};
    return {{"OK", IDOK}};
}

std::vector<std::string> LinesOf(const std::string& Text)
{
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
    const int M = Margin * Scale;
    Box.HasIcon = HasIcon;
    const int TextLeft = HasIcon ? M + IconSize * Scale + M : M;
    const int TextHeight = static_cast<int>(Text.LineWidths.size()) * Text.LineHeight;
    int TextTop = M;
    int Bottom = M + TextHeight;
    if (HasIcon) {
        Box.Icon = TBoxRect{M, M, IconSize * Scale, IconSize * Scale};
        // A short text sits level with the middle of the icon.
        TextTop = M + std::max(0, (IconSize * Scale - TextHeight) / 2);
        Bottom = std::max(Bottom, M + IconSize * Scale);
    }
    int TextWidth = 0;
    for (std::size_t I = 0; I < Text.LineWidths.size(); ++I) {
        Box.Lines.push_back(TBoxRect{TextLeft, TextTop + static_cast<int>(I) * Text.LineHeight, Text.LineWidths[I],
                                     Text.LineHeight});
        TextWidth = std::max(TextWidth, Text.LineWidths[I]);
    }

    const int RowWidth = ButtonCount * ButtonWidth * Scale + (ButtonCount - 1) * ButtonGap * Scale;
    Box.Width = std::max(TextLeft + TextWidth + M, M + RowWidth + M);
    const int ButtonTop = Bottom + TextToButtons * Scale;
    Box.Height = ButtonTop + ButtonHeight * Scale + M;
    // The row of buttons is centred under the text.
    int X = (Box.Width - RowWidth) / 2;
    for (int I = 0; I < ButtonCount; ++I) {
        Box.Buttons.push_back(TBoxRect{X, ButtonTop, ButtonWidth * Scale, ButtonHeight * Scale});
        X += (ButtonWidth + ButtonGap) * Scale;
    }
    return Box;
}

TBoxKey BoxKeyOf(int VirtualKey)
{
    switch (VirtualKey) {
    case VK_RETURN: return TBoxKey::Return;
    case VK_SPACE: return TBoxKey::Space;
    case VK_TAB: return TBoxKey::Tab;
    case VK_LEFT:
    case VK_UP: return TBoxKey::Left;
    case VK_RIGHT:
    case VK_DOWN: return TBoxKey::Right;
    case VK_ESCAPE: return TBoxKey::Escape;
    case 'Y': return TBoxKey::Y;
    case 'N': return TBoxKey::N;
    default: return TBoxKey::Other;
    }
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
        Press(Find(IDNO) >= 0 ? Find(IDNO) : Find(IDOK));
        break;
    case TBoxKey::Y:
        Press(Find(IDYES));
        break;
    case TBoxKey::N:
        Press(Find(IDNO));
        break;
    case TBoxKey::Other:
        break;
    }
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
