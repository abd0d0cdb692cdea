// The message box's layout and keys, as the original platform's boxes have them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxKeyCases.h"
#include "platform/kit/BoxColors.h"
#include "platform/kit/BoxState.h"
#include "platform/kit/ErrorIcon.h"
#include "platform/kit/MessageBoxLayout.h"
#include "platform/System.h"

namespace {

// A line of text as wide as the font measured it, 15 px a line.
TBoxText Measured(std::vector<int> Widths)
{
    return TBoxText{std::move(Widths), 15};
}

}  // namespace

TEST(MessageBoxLayout, ButtonsAre75By23CentredUnderTheText)
{
    const TBoxLayout Box = LayOutBox(Measured({300}), false, 2, 1);
    ASSERT_EQ(Box.Buttons.size(), 2u);
    // 12 px around the text; the buttons 14 px below it, 6 px apart.
    EXPECT_EQ(Box.Width, 12 + 300 + 12);
    EXPECT_EQ(Box.Lines[0].Left, 12);
    EXPECT_EQ(Box.Lines[0].Top, 12);
    for (const TBoxRect& B : Box.Buttons) {
        EXPECT_EQ(B.Width, 75);
        EXPECT_EQ(B.Height, 23);
        EXPECT_EQ(B.Top, 12 + 15 + 14);
    }
    EXPECT_EQ(Box.Buttons[1].Left, Box.Buttons[0].Left + 75 + 6);
    EXPECT_EQ(Box.Buttons[0].Left, Box.Width - (Box.Buttons[1].Left + 75));
    EXPECT_EQ(Box.Height, Box.Buttons[0].Top + 23 + 12);
    EXPECT_FALSE(Box.HasIcon);
}

TEST(MessageBoxLayout, IsAsWideAsItsButtonsWhenTheTextIsShort)
{
    const TBoxLayout Box = LayOutBox(Measured({40}), false, 2, 1);
    EXPECT_EQ(Box.Width, 12 + 75 + 6 + 75 + 12);
    EXPECT_EQ(Box.Buttons[0].Left, 12);
}

TEST(MessageBoxLayout, EveryLineHasItsRowAndTheWidestSetsTheWidth)
{
    const TBoxLayout Box = LayOutBox(Measured({100, 0, 250}), false, 1, 1);
    ASSERT_EQ(Box.Lines.size(), 3u);
    EXPECT_EQ(Box.Lines[1].Top, Box.Lines[0].Top + 15);
    EXPECT_EQ(Box.Lines[2].Top, Box.Lines[0].Top + 30);
    EXPECT_EQ(Box.Width, 12 + 250 + 12);
    EXPECT_EQ(Box.Buttons[0].Top, 12 + 45 + 14);
    EXPECT_EQ(Box.Buttons[0].Left, (Box.Width - 75) / 2);
}

TEST(MessageBoxLayout, TheErrorIconStandsLeftOfTheTextWhichSitsLevelWithItsMiddle)
{
    const TBoxLayout Box = LayOutBox(Measured({200}), true, 1, 1);
    ASSERT_TRUE(Box.HasIcon);
    EXPECT_EQ(Box.Icon.Left, 12);
    EXPECT_EQ(Box.Icon.Top, 12);
    EXPECT_EQ(Box.Icon.Width, 32);
    EXPECT_EQ(Box.Lines[0].Left, 12 + 32 + 12);
    EXPECT_EQ(Box.Lines[0].Top, 12 + (32 - 15) / 2);
    EXPECT_EQ(Box.Width, 12 + 32 + 12 + 200 + 12);
    // The buttons go below the icon, the taller of the two.
    EXPECT_EQ(Box.Buttons[0].Top, 12 + 32 + 14);
}

// Every box draws the one picture in the place its layout keeps for it: of
// another size it would stand over the text or leave a gap; drawn where it is
// cut out, it would show its cut-out colour around the disc.
TEST(MessageBoxLayout, TheErrorIconFillsItsPlaceAndShowsTheFaceAroundItsDisc)
{
    const TBitmap& Icon = ErrorIconOnFace();
    ASSERT_EQ(Icon.Width, BoxIconSize);
    ASSERT_EQ(Icon.Height, BoxIconSize);
    const std::uint32_t Face = (BoxFaceColor.R << 16) | (BoxFaceColor.G << 8) | BoxFaceColor.B;
    const int Last = BoxIconSize - 1, Middle = BoxIconSize / 2;
    struct Case {
        const char* Where;
        int X, Y;
        std::uint32_t Colour;
    };
    const Case Cases[] = {
        {"top left corner", 0, 0, Face},
        {"top right corner", Last, 0, Face},
        {"bottom left corner", 0, Last, Face},
        {"bottom right corner", Last, Last, Face},
        {"the cross's middle", Middle, Middle, 0xFFFFFF},
        {"the disc between the cross's arms", Middle, 4, 0xE81123},
        {"the disc's edge", Middle, 0, 0x800000},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Icon.Pixel(C.X, C.Y), C.Colour) << C.Where;
}

TEST(MessageBoxLayout, AtScaleTwoEveryDimensionDoubles)
{
    // The text is measured in the doubled font.
    const TBoxLayout One = LayOutBox(Measured({150, 90}), true, 2, 1);
    const TBoxLayout Two = LayOutBox(TBoxText{{300, 180}, 30}, true, 2, 2.0);
    EXPECT_EQ(Two.Width, 2 * One.Width);
    EXPECT_EQ(Two.Height, 2 * One.Height);
    EXPECT_EQ(Two.Icon.Width, 2 * One.Icon.Width);
    for (std::size_t I = 0; I < One.Buttons.size(); ++I) {
        EXPECT_EQ(Two.Buttons[I].Left, 2 * One.Buttons[I].Left);
        EXPECT_EQ(Two.Buttons[I].Top, 2 * One.Buttons[I].Top);
        EXPECT_EQ(Two.Buttons[I].Width, 150);
        EXPECT_EQ(Two.Buttons[I].Height, 46);
    }
    EXPECT_EQ(Two.Lines[1].Top, 2 * One.Lines[1].Top);
}

TEST(MessageBoxLayout, AtAFractionalScaleEachMeasureIsRounded)
{
    const TBoxLayout Box = LayOutBox(TBoxText{{100}, 21}, false, 2, 1.5);
    EXPECT_EQ(Box.Lines[0].Left, 18);
    EXPECT_EQ(Box.Buttons[0].Width, 113);  // 112.5
    EXPECT_EQ(Box.Buttons[0].Height, 35);  // 34.5
    EXPECT_EQ(Box.Buttons[1].Left - Box.Buttons[0].Left, 113 + 9);
    EXPECT_EQ(Box.Height, 18 + 21 + 21 + 35 + 18);
}

TEST(MessageBoxText, SplitsOnNewLines)
{
    EXPECT_EQ(LinesOf("Play again?"), std::vector<std::string>{"Play again?"});
    EXPECT_EQ(LinesOf("One\nTwo\n"), (std::vector<std::string>{"One", "Two", ""}));
    EXPECT_EQ(LinesOf(""), std::vector<std::string>{""});
}

TEST(MessageBoxButtons, OkOrYesAndNo)
{
    const auto Ok = ButtonsOf(MB_OK | MB_ICONERROR);
    ASSERT_EQ(Ok.size(), 1u);
    EXPECT_STREQ(Ok[0].Text, "OK");
    EXPECT_EQ(Ok[0].Answer, IDOK);
    const auto YesNo = ButtonsOf(MB_YESNO);
    ASSERT_EQ(YesNo.size(), 2u);
    EXPECT_STREQ(YesNo[0].Text, "Yes");
    EXPECT_EQ(YesNo[0].Answer, IDYES);
    EXPECT_STREQ(YesNo[1].Text, "No");
    EXPECT_EQ(YesNo[1].Answer, IDNO);
}

namespace {

struct TKeyCase {
    const char* Name;
    int Flags;
    std::vector<std::pair<TBoxKey, bool>> Keys;  // with Shift or not
    int Answer;  // -1: still unanswered
    int Focus;
};

void PrintTo(const TKeyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MessageBoxKeys : public ::testing::TestWithParam<TKeyCase> {};

}  // namespace

TEST_P(MessageBoxKeys, AnswerOrMoveTheFocus)
{
    const TKeyCase& Case = GetParam();
    TBoxState Box(ButtonsOf(Case.Flags));
    EXPECT_EQ(Box.Focus(), 0) << "the first button has the focus at the start";
    for (const auto& Key : Case.Keys)
        Box.Key(Key.first, Key.second);
    if (Case.Answer < 0) {
        EXPECT_FALSE(Box.Answered());
    } else {
        ASSERT_TRUE(Box.Answered());
        EXPECT_EQ(Box.Answer(), Case.Answer);
    }
    EXPECT_EQ(Box.Focus(), Case.Focus);
}

constexpr bool Shift = true;
constexpr bool Plain = false;

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(
        TKeyCase{"ReturnPressesTheFirstButton", MB_YESNO, {{TBoxKey::Return, Plain}}, IDYES, 0},
        TKeyCase{"SpacePressesTheFocusedButton", MB_YESNO, {{TBoxKey::Right, Plain}, {TBoxKey::Space, Plain}}, IDNO, 1},
        TKeyCase{"TabThenReturnAnswersNo", MB_YESNO, {{TBoxKey::Tab, Plain}, {TBoxKey::Return, Plain}}, IDNO, 1},
        TKeyCase{"TabGoesRoundToTheFirst", MB_YESNO, {{TBoxKey::Tab, Plain}, {TBoxKey::Tab, Plain}}, -1, 0},
        TKeyCase{"ShiftTabGoesBack", MB_YESNO, {{TBoxKey::Tab, Shift}}, -1, 1},
        TKeyCase{"LeftGoesBackRightOn", MB_YESNO, {{TBoxKey::Left, Plain}, {TBoxKey::Right, Plain}, {TBoxKey::Right, Plain}}, -1, 1},
        TKeyCase{"YAnswersYesWhateverHasTheFocus", MB_YESNO, {{TBoxKey::Tab, Plain}, {TBoxKey::Y, Plain}}, IDYES, 1},
        TKeyCase{"NAnswersNo", MB_YESNO, {{TBoxKey::N, Plain}}, IDNO, 0},
        TKeyCase{"EscapeAnswersNo", MB_YESNO, {{TBoxKey::Escape, Plain}}, IDNO, 0},
        TKeyCase{"EscapeAnswersOk", MB_OK, {{TBoxKey::Escape, Plain}}, IDOK, 0},
        TKeyCase{"YAndNDoNothingInAnOkBox", MB_OK, {{TBoxKey::Y, Plain}, {TBoxKey::N, Plain}}, -1, 0},
        TKeyCase{"ArrowsStayOnTheOnlyButton", MB_OK, {{TBoxKey::Right, Plain}, {TBoxKey::Tab, Shift}, {TBoxKey::Return, Plain}}, IDOK, 0},
        TKeyCase{"OtherKeysDoNothing", MB_YESNO, {{TBoxKey::Other, Plain}, {TBoxKey::Other, Shift}}, -1, 0},
        TKeyCase{"TheFirstAnswerStands", MB_YESNO, {{TBoxKey::N, Plain}, {TBoxKey::Y, Plain}}, IDNO, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MessageBoxMouse, AClickPressesTheButtonItWasPressedAndReleasedOn)
{
    TBoxState Box(ButtonsOf(MB_YESNO));
    Box.MouseDown(1);
    EXPECT_EQ(Box.Focus(), 1) << "the pressed button takes the focus";
    EXPECT_EQ(Box.Pushed(), 1);
    // Dragged off the button it is drawn raised again, and back on pushed.
    Box.MouseMove(-1);
    EXPECT_EQ(Box.Pushed(), -1);
    Box.MouseMove(1);
    EXPECT_EQ(Box.Pushed(), 1);
    EXPECT_FALSE(Box.Answered());
    Box.MouseUp(1);
    ASSERT_TRUE(Box.Answered());
    EXPECT_EQ(Box.Answer(), IDNO);
}

TEST(MessageBoxMouse, ReleasedElsewhereItPressesNothing)
{
    for (int ReleasedOn : {-1, 1}) {
        TBoxState Box(ButtonsOf(MB_YESNO));
        Box.MouseDown(0);
        Box.MouseUp(ReleasedOn);
        EXPECT_FALSE(Box.Answered()) << ReleasedOn;
    }
    TBoxState Box(ButtonsOf(MB_YESNO));
    Box.MouseDown(-1);  // on the text
    Box.MouseUp(0);
    EXPECT_FALSE(Box.Answered());
    EXPECT_EQ(Box.Focus(), 0);
}

TEST(MessageBoxClose, AnswersNeitherYesNorNo)
{
    TBoxState Box(ButtonsOf(MB_YESNO));
    Box.Close();
    ASSERT_TRUE(Box.Answered());
    EXPECT_EQ(Box.Answer(), IDCLOSED);
    Box.Key(TBoxKey::Return, false);
    EXPECT_EQ(Box.Answer(), IDCLOSED);
}

// The kit's map from virtual keys to what they do in a box, key by key; every
// other code does nothing.
TEST(MessageBoxKeyMap, EveryBackendsKeysAsWindowsOwnBoxesTakeThem)
{
    const std::pair<int, TBoxKey> Map[] = {
        {VK_RETURN, TBoxKey::Return}, {VK_SPACE, TBoxKey::Space}, {VK_TAB, TBoxKey::Tab},
        {VK_LEFT, TBoxKey::Left},     {VK_UP, TBoxKey::Left},     {VK_RIGHT, TBoxKey::Right},
        {VK_DOWN, TBoxKey::Right},    {VK_ESCAPE, TBoxKey::Escape}, {'Y', TBoxKey::Y},
        {'N', TBoxKey::N},
    };
    for (const auto& Entry : Map)
        EXPECT_EQ(BoxKeyOf(Entry.first), Entry.second) << "virtual key " << Entry.first;
    for (int Key = 0; Key < 256; ++Key) {
        bool Mapped = false;
        for (const auto& Entry : Map)
            Mapped = Mapped || Entry.first == Key;
        if (!Mapped) {
            EXPECT_EQ(BoxKeyOf(Key), TBoxKey::Other) << "virtual key " << Key;
        }
    }
    // Lower-case letters are other keys' codes: 'y' is F10, 'n' the keypad's point.
    EXPECT_EQ(BoxKeyOf('y'), TBoxKey::Other);
    EXPECT_EQ(BoxKeyOf('n'), TBoxKey::Other);
}

namespace {

class MessageBoxKeyTable : public ::testing::TestWithParam<TBoxKeyCase> {};

}  // namespace

// The table every backend's box is tested with, on the kit alone.
TEST_P(MessageBoxKeyTable, AnswersAsTheTableSays)
{
    const TBoxKeyCase& Case = GetParam();
    TBoxState Box(ButtonsOf(Case.Flags));
    for (const TBoxKeyPress& Press : Case.Keys) {
        EXPECT_FALSE(Box.Answered()) << "answered before the last key";
        Box.Key(BoxKeyOf(Press.Key), Press.Shift);
    }
    ASSERT_TRUE(Box.Answered());
    EXPECT_EQ(Box.Answer(), Case.Answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxKeyTable, ::testing::ValuesIn(BoxKeyCases()),
                         [](const ::testing::TestParamInfo<TBoxKeyCase>& Info) { return Info.param.Name; });
