// The message box's layout and keys, as the original platform's boxes have them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxKeyCases.h"
#include "platform/kit/BoxCaption.h"
#include "platform/kit/BoxColors.h"
#include "platform/kit/BoxState.h"
#include "platform/kit/ErrorIcon.h"
#include "platform/kit/MessageBoxLayout.h"
#include "platform/System.h"

namespace {

// A line of text as wide as the font measured it, 15 px a line.
TBoxText Measured(std::vector<int> Widths)
{
    // Only the widths and the line height go into the layout, so these tests need no font and
    // their sums come out the same on every machine.
    return TBoxText{std::move(Widths), 15};
}

}  // namespace

TEST(MessageBoxLayout, ButtonsAre75By23CentredUnderTheText)
{
    // The arguments after the text say whether there is an icon, how many buttons there are and
    // the scale.
    const TBoxLayout Box = LayOutBox(Measured({300}), false, 2, 1);
    // An ASSERT, since the lines below index the buttons and would read past the end if one were
    // missing.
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
    // The row is 75 + 6 + 75 = 156 px in a box of 324, so it starts at 84 and its second button at
    // 165; the next check finds the same 84 px left over on the right.
    EXPECT_EQ(Box.Buttons[1].Left, Box.Buttons[0].Left + 75 + 6);
    EXPECT_EQ(Box.Buttons[0].Left, Box.Width - (Box.Buttons[1].Left + 75));
    // The buttons' top is 12 + 15 + 14 = 41, which makes the box 41 + 23 + 12 = 76 px high.
    EXPECT_EQ(Box.Height, Box.Buttons[0].Top + 23 + 12);
    EXPECT_FALSE(Box.HasIcon);
}

TEST(MessageBoxLayout, IsAsWideAsItsButtonsWhenTheTextIsShort)
{
    // The text's 40 px are less than the 156 px of the button row, so the row sets the width: 180
    // with both margins, and the first button stands right at the margin.
    const TBoxLayout Box = LayOutBox(Measured({40}), false, 2, 1);
    EXPECT_EQ(Box.Width, 12 + 75 + 6 + 75 + 12);
    EXPECT_EQ(Box.Buttons[0].Left, 12);
}

TEST(MessageBoxLayout, EveryLineHasItsRowAndTheWidestSetsTheWidth)
{
    // The middle line is empty, 0 px wide, and must still take its 15 px; otherwise a blank line
    // in a message would vanish and the buttons would move up.
    const TBoxLayout Box = LayOutBox(Measured({100, 0, 250}), false, 1, 1);
    ASSERT_EQ(Box.Lines.size(), 3u);
    EXPECT_EQ(Box.Lines[1].Top, Box.Lines[0].Top + 15);
    EXPECT_EQ(Box.Lines[2].Top, Box.Lines[0].Top + 30);
    EXPECT_EQ(Box.Width, 12 + 250 + 12);
    EXPECT_EQ(Box.Buttons[0].Top, 12 + 45 + 14);
    // The width is 274, and 274 - 75 = 199 is odd: the division rounds down to 99 on the left and
    // leaves 100 on the right. The mirrored OK box further down relies on this.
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
    // Half of the spare height, rounded down: (32 - 15) / 2 = 8, so the line starts at 20. The
    // text moves down to the icon's middle; the icon itself stays at the margin.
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
    // The size is asserted first because the points below are worked out from BoxIconSize; with a
    // picture of another size they would fall on other parts of it, or outside it.
    ASSERT_EQ(Icon.Width, BoxIconSize);
    ASSERT_EQ(Icon.Height, BoxIconSize);
    // Packed as 0xRRGGBB, the form in which the bitmap's pixels are compared below.
    const std::uint32_t Face = (BoxFaceColor.R << 16) | (BoxFaceColor.G << 8) | BoxFaceColor.B;
    const int Last = BoxIconSize - 1, Middle = BoxIconSize / 2;
    struct Case {
        const char* Where;
        int X, Y;
        std::uint32_t Colour;
    };
    // The corners lie outside the disc and must have the face's colour. The other points go up the
    // middle column, from the white cross through the red above it to the dark rim in the top row.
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
    // The layout scales its own measures but takes the text's as given, so the widths and the line
    // height are doubled here by hand. Scaling them inside the layout as well would double them
    // twice.
    const TBoxLayout Two = LayOutBox(TBoxText{{300, 180}, 30}, true, 2, 2.0);
    EXPECT_EQ(Two.Width, 2 * One.Width);
    EXPECT_EQ(Two.Height, 2 * One.Height);
    EXPECT_EQ(Two.Icon.Width, 2 * One.Icon.Width);
    // The left edges double exactly only because the spare width is even: 218 - 156 = 62 gives 31,
    // and 436 - 312 = 124 gives 62. With an odd remainder the rounding down would put them a pixel
    // apart, so keep this in mind when changing the widths.
    for (std::size_t I = 0; I < One.Buttons.size(); ++I) {
        EXPECT_EQ(Two.Buttons[I].Left, 2 * One.Buttons[I].Left);
        EXPECT_EQ(Two.Buttons[I].Top, 2 * One.Buttons[I].Top);
        EXPECT_EQ(Two.Buttons[I].Width, 150);
        EXPECT_EQ(Two.Buttons[I].Height, 46);
    }
    // The same holds for the height: two lines of 15 px leave 2 px beside the icon's 32, so the
    // text moves down by 1 px, and by 2 px at the double scale.
    EXPECT_EQ(Two.Lines[1].Top, 2 * One.Lines[1].Top);
}

TEST(MessageBoxLayout, AtAFractionalScaleEachMeasureIsRounded)
{
    // At 1.5 the margin of 12 becomes 18, the gap of 6 becomes 9 and the 14 px above the buttons
    // become 21. Halves round up, as the button's 112.5 and 34.5 show.
    const TBoxLayout Box = LayOutBox(TBoxText{{100}, 21}, false, 2, 1.5);
    EXPECT_EQ(Box.Lines[0].Left, 18);
    EXPECT_EQ(Box.Buttons[0].Width, 113);  // 112.5
    EXPECT_EQ(Box.Buttons[0].Height, 35);  // 34.5
    EXPECT_EQ(Box.Buttons[1].Left - Box.Buttons[0].Left, 113 + 9);
    // The first 21 is the text's height as given, the second the scaled gap between text and
    // buttons.
    EXPECT_EQ(Box.Height, 18 + 21 + 21 + 35 + 18);
}

TEST(MessageBoxLayout, MirroredTheIconIsRightTheTextFlushRightAndYesRightmost)
{
    const TBoxLayout Box = LayOutBox(Measured({300, 120}), true, 2, 1);
    // Mirroring works on a finished layout: each rectangle keeps its size and its top, and only
    // its distance from the left edge becomes its distance from the right one.
    const TBoxLayout Mirrored = MirroredBox(Box);
    EXPECT_EQ(Mirrored.Width, Box.Width);
    EXPECT_EQ(Mirrored.Height, Box.Height);
    EXPECT_EQ(Mirrored.Icon.Left, Box.Width - 12 - 32);
    EXPECT_EQ(Mirrored.Icon.Top, Box.Icon.Top);
    ASSERT_EQ(Mirrored.Lines.size(), 2u);
    for (std::size_t I = 0; I < 2; ++I) {
        const TBoxRect& Line = Mirrored.Lines[I];
        // Both lines start at 56 in the plain box of 368 px, so both must end at 368 - 56 = 312,
        // however wide each is. Moving the lines as one block would leave the shorter one ragged
        // on the right.
        EXPECT_EQ(Line.Left + Line.Width, Box.Width - 12 - 32 - 12) << "line " << I << " ends left of the icon";
        EXPECT_EQ(Line.Top, Box.Lines[I].Top);
    }
    ASSERT_EQ(Mirrored.Buttons.size(), 2u);
    // Only the places are exchanged, not the indexes: button 0 is still Yes and button 1 still No,
    // so an index means the same button in both layouts.
    EXPECT_EQ(Mirrored.Buttons[0].Left, Box.Buttons[1].Left) << "Yes where No was";
    EXPECT_EQ(Mirrored.Buttons[1].Left, Box.Buttons[0].Left);
    // OK stays centred, the odd pixel left over now on its left.
    const TBoxLayout Ok = MirroredBox(LayOutBox(Measured({300}), false, 1, 1));
    const int RightOfOk = Ok.Width - Ok.Buttons[0].Left - Ok.Buttons[0].Width;
    // Of the 324 - 75 = 249 px left over, the plain layout puts 124 on the left and 125 on the
    // right; mirrored it is 125 and 124.
    EXPECT_EQ(Ok.Buttons[0].Left, RightOfOk + 1);
}

TEST(MessageBoxText, SplitsOnNewLines)
{
    EXPECT_EQ(LinesOf("Play again?"), std::vector<std::string>{"Play again?"});
    // A new line at the end opens one more, empty line.
    EXPECT_EQ(LinesOf("One\nTwo\n"), (std::vector<std::string>{"One", "Two", ""}));
    // Empty text still gives one line, not none.
    EXPECT_EQ(LinesOf(""), std::vector<std::string>{""});
}

TEST(MessageBoxButtons, OkOrYesAndNo)
{
    // The icon flag shares the same number as the button flags and must not change which buttons
    // are chosen.
    const auto Ok = ButtonsOf(MB_OK | MB_ICONERROR);
    ASSERT_EQ(Ok.size(), 1u);
    EXPECT_EQ(CaptionOf(Ok[0].Caption).Text, "OK");
    // An Access of 0 stands for no letter.
    EXPECT_EQ(CaptionOf(Ok[0].Caption).Access, 0u) << "OK has no access letter";
    EXPECT_EQ(Ok[0].Answer, IDOK);
    const auto YesNo = ButtonsOf(MB_YESNO);
    ASSERT_EQ(YesNo.size(), 2u);
    EXPECT_EQ(CaptionOf(YesNo[0].Caption).Text, "Yes");
    EXPECT_EQ(CaptionOf(YesNo[0].Caption).Access, U'y');
    EXPECT_EQ(YesNo[0].Answer, IDYES);
    EXPECT_EQ(CaptionOf(YesNo[1].Caption).Text, "No");
    EXPECT_EQ(CaptionOf(YesNo[1].Caption).Access, U'n');
    EXPECT_EQ(YesNo[1].Answer, IDNO);
}

TEST(MessageBoxButtons, TakeTheirCaptionsFromTheWordsGiven)
{
    // The words are given in the order Yes, No, OK, each with its own & mark. They replace the
    // captions only: the answers stay IDYES, IDNO and IDOK in any language, so callers need not
    // know which one is shown.
    const TBoxWords German{"&Ja", "&Nein", "OK"};
    const auto YesNo = ButtonsOf(MB_YESNO, German);
    ASSERT_EQ(YesNo.size(), 2u);
    EXPECT_EQ(CaptionOf(YesNo[0].Caption).Text, "Ja");
    EXPECT_EQ(YesNo[0].Answer, IDYES);
    EXPECT_EQ(CaptionOf(YesNo[1].Caption).Text, "Nein");
    EXPECT_EQ(YesNo[1].Answer, IDNO);
    const TBoxWords Spanish{"&S\u00ed", "&No", "Aceptar"};
    EXPECT_EQ(CaptionOf(ButtonsOf(MB_OK, Spanish)[0].Caption).Text, "Aceptar");
}

namespace {

// One marked caption and what must be read from it. AccessAt and AccessLength count bytes of the
// UTF-8 text as Shown, with the marks already taken out, not of Marked.
struct TCaptionCase {
    const char* Name;
    const char* Marked;
    const char* Shown;
    std::size_t AccessAt;  // in bytes
    std::size_t AccessLength;
    // Folded to lower case where the letter has one; 0 when no letter is marked.
    char32_t Access;
};

class MessageBoxCaption : public ::testing::TestWithParam<TCaptionCase> {};

}  // namespace

TEST_P(MessageBoxCaption, ShowsItWithoutTheMarkAndKnowsItsLetter)
{
    const TCaptionCase& Case = GetParam();
    const TBoxCaption Caption = CaptionOf(Case.Marked);
    EXPECT_EQ(Caption.Text, Case.Shown);
    EXPECT_EQ(Caption.Access, Case.Access);
    // AccessOf reads the mark without building the caption, so the two must agree, or a box could
    // underline one letter and answer to another.
    EXPECT_EQ(AccessOf(Case.Marked), Case.Access) << "the letter read alone";
    EXPECT_EQ(Caption.AccessLength, Case.AccessLength);
    // Without a marked letter the position has no meaning, so the table's 0 is not compared there.
    if (Case.AccessLength > 0) {
        EXPECT_EQ(Caption.AccessAt, Case.AccessAt);
    }
}

// Two cases traced: the Japanese Y follows two kana of three bytes each and a bracket, so it
// stands at byte 7. In "A&&&B" the first two ampersands make one shown & and the third marks the
// B, at byte 2 of "A&B". Every mark is dropped from the text, even a second one whose letter does
// not count. The lambda's names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxCaption,
    ::testing::Values(
        TCaptionCase{"EnglishYes", "&Yes", "Yes", 0, 1, U'y'},
        TCaptionCase{"NoMarkNoLetter", "OK", "OK", 0, 0, 0},
        TCaptionCase{"GermanYes", "&Ja", "Ja", 0, 1, U'j'},
        TCaptionCase{"ALetterWithAnAccent", "&S\u00ed", "S\u00ed", 0, 1, U's'},
        TCaptionCase{"ACyrillicCapitalIsFolded", "&\u0414\u0430", "\u0414\u0430", 0, 2, U'\u0434'},
        TCaptionCase{"JapaneseLetterInBrackets", "\u306f\u3044(&Y)", "\u306f\u3044(Y)", 7, 1, U'y'},
        TCaptionCase{"ArabicLetterInsideTheWord", "\u0646&\u0639\u0645", "\u0646\u0639\u0645", 2, 2, U'\u0639'},
        TCaptionCase{"HebrewFirstLetter", "&\u05db\u05df", "\u05db\u05df", 0, 2, U'\u05db'},
        TCaptionCase{"TwoAmpersandsAreOne", "R&&D", "R&D", 0, 0, 0},
        TCaptionCase{"AnAmpersandThenAMark", "A&&&B", "A&B", 2, 1, U'b'},
        TCaptionCase{"TheFirstMarkCounts", "&One &Two", "One Two", 0, 1, U'o'},
        TCaptionCase{"AnAmpersandLastIsShown", "Last&", "Last&", 0, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A plain TEST can share the fixture's name, since the instantiated cases run under the "Cases/"
// prefix as a suite of their own.
TEST(MessageBoxCaption, FoldsTheCaseOfLettersThatHaveOne)
{
    // The pairs stand where a simple rule would go wrong. Most Latin-1 capitals lie 0x20 below
    // their small letters, but the times sign sits among them and must stay. In the next block
    // capital and small letter are neighbours, with the capital now on an even code (0x104), now
    // on an odd one (0x141), and 0x178 folds back into Latin-1. Cyrillic has two distances, 0x20
    // for 0x414 and 0x50 for 0x401.
    const std::pair<char32_t, char32_t> Folded[] = {
        {U'J', U'j'}, {U'j', U'j'}, {U'Z', U'z'}, {U'0', U'0'}, {U'(', U'('},
        {U'\u00c4', U'\u00e4'}, {U'\u00de', U'\u00fe'}, {U'\u00d7', U'\u00d7'},  // Latin-1; the times sign has no case
        {U'\u0104', U'\u0105'}, {U'\u0141', U'\u0142'}, {U'\u0178', U'\u00ff'}, {U'\u017d', U'\u017e'},
        {U'\u0130', U'\u0130'}, {U'\u0131', U'\u0131'},  // Turkish's i's are not each other's
        {U'\u0391', U'\u03b1'}, {U'\u03a9', U'\u03c9'},
        {U'\u0414', U'\u0434'}, {U'\u0434', U'\u0434'}, {U'\u0401', U'\u0451'}, {U'\u0406', U'\u0456'},
        {U'\u0639', U'\u0639'}, {U'\u05db', U'\u05db'}, {U'\u306f', U'\u306f'},  // no case
    };
    for (const auto& [Letter, Expected] : Folded)
        EXPECT_EQ(FoldedLetter(Letter), Expected) << "U+" << std::hex << static_cast<unsigned>(Letter);
}

TEST(MessageBoxCaption, ReadsEachLetterOfUtf8AndNoneCutShort)
{
    struct TRead {
        const char* Name;
        std::string Text;
        char32_t Letter;
        std::size_t Length;
    };
    // A broken sequence reads as U+FFFD with a length of 1, so stepping on by that length neither
    // runs past the end nor swallows the next letter: in the last case a length of 3 would lose
    // the J. The J can follow the escape directly because it is no hex digit.
    const TRead Reads[] = {
        {"ASCII", "J", U'J', 1},
        {"two bytes", "\u00ed", U'\u00ed', 2},
        {"three bytes", "\u306f", U'\u306f', 3},
        {"four bytes", "\U0001F600", U'\U0001F600', 4},
        {"cut short", "\xe3\x81", 0xFFFD, 1},
        {"a four-byte letter cut short", "\xf0\x9f\x98", 0xFFFD, 1},
        {"cut short by the next letter", "\xe3\x81J", 0xFFFD, 1},
    };
    for (const TRead& Read : Reads) {
        // Starts at 0, a length no case expects, so a LetterAt that left it unset would be caught.
        std::size_t Length = 0;
        EXPECT_EQ(LetterAt(Read.Text, 0, Length), Read.Letter) << Read.Name;
        EXPECT_EQ(Length, Read.Length) << Read.Name;
    }
}

namespace {

// One press, given to the box either as a key or as a typed letter, never both.
struct TPress {
    TBoxKey Key;
    bool Shift = false;
    char32_t Letter = 0;  // typed instead of Key when not 0
};

TPress Typed(char32_t Letter)
{
    // Other only fills the field: with a letter set, the test calls Type and does not look at Key.
    return TPress{TBoxKey::Other, false, Letter};
}

struct TKeyCase {
    const char* Name;
    int Flags;
    std::vector<TPress> Keys;
    int Answer;  // -1: still unanswered
    // The focus once all keys are done, checked after an answer too, since some answers must leave
    // it where it was.
    int Focus;
};

// googletest finds this by the argument's type, so it must stay in the same namespace as the
// struct; without it a failing case would be printed as raw bytes.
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
    for (const TPress& Press : Case.Keys) {
        if (Press.Letter != 0)
            Box.Type(Press.Letter);
        else
            Box.Key(Press.Key, Press.Shift);
    }
    if (Case.Answer < 0) {
        EXPECT_FALSE(Box.Answered());
    } else {
        // Answer is read only once the box is known to be answered, so an unanswered box stops the
        // case here.
        ASSERT_TRUE(Box.Answered());
        EXPECT_EQ(Box.Answer(), Case.Answer);
    }
    EXPECT_EQ(Box.Focus(), Case.Focus);
}

// These two name the second value of a TPress, so that the table below does not read as bare true
// and false.
constexpr bool Shift = true;
constexpr bool Plain = false;

// With two buttons each step wraps round: Left from the first goes to 1, Right back to 0 and Right
// again to 1. Return and Space press whatever has the focus, while Escape and the letters answer
// without moving it, hence focus 0 with IDNO. In an OK box Escape gives IDOK, but letters do
// nothing, as its caption has no mark. Typing & itself does nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(
        TKeyCase{"ReturnPressesTheFirstButton", MB_YESNO, {{TBoxKey::Return, Plain}}, IDYES, 0},
        TKeyCase{"SpacePressesTheFocusedButton", MB_YESNO, {{TBoxKey::Right, Plain}, {TBoxKey::Space, Plain}}, IDNO, 1},
        TKeyCase{"TabThenReturnAnswersNo", MB_YESNO, {{TBoxKey::Tab, Plain}, {TBoxKey::Return, Plain}}, IDNO, 1},
        TKeyCase{"TabGoesRoundToTheFirst", MB_YESNO, {{TBoxKey::Tab, Plain}, {TBoxKey::Tab, Plain}}, -1, 0},
        TKeyCase{"ShiftTabGoesBack", MB_YESNO, {{TBoxKey::Tab, Shift}}, -1, 1},
        TKeyCase{"LeftGoesBackRightOn", MB_YESNO, {{TBoxKey::Left, Plain}, {TBoxKey::Right, Plain}, {TBoxKey::Right, Plain}}, -1, 1},
        TKeyCase{"YAnswersYesWhateverHasTheFocus", MB_YESNO, {{TBoxKey::Tab, Plain}, Typed(U'Y')}, IDYES, 1},
        TKeyCase{"NAnswersNo", MB_YESNO, {Typed(U'N')}, IDNO, 0},
        TKeyCase{"ASmallNAnswersNoToo", MB_YESNO, {Typed(U'n')}, IDNO, 0},
        TKeyCase{"EscapeAnswersNo", MB_YESNO, {{TBoxKey::Escape, Plain}}, IDNO, 0},
        TKeyCase{"EscapeAnswersOk", MB_OK, {{TBoxKey::Escape, Plain}}, IDOK, 0},
        TKeyCase{"YAndNDoNothingInAnOkBox", MB_OK, {Typed(U'Y'), Typed(U'N')}, -1, 0},
        TKeyCase{"OAndKDoNothingInAnOkBox", MB_OK, {Typed(U'O'), Typed(U'k')}, -1, 0},
        TKeyCase{"ArrowsStayOnTheOnlyButton", MB_OK, {{TBoxKey::Right, Plain}, {TBoxKey::Tab, Shift}, {TBoxKey::Return, Plain}}, IDOK, 0},
        TKeyCase{"OtherKeysDoNothing", MB_YESNO, {{TBoxKey::Other, Plain}, {TBoxKey::Other, Shift}, Typed(U'e'), Typed(U'&')}, -1, 0},
        TKeyCase{"TheFirstAnswerStands", MB_YESNO, {Typed(U'N'), Typed(U'Y')}, IDNO, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace {

// A question box in a language, the letters typed into it one after another
// and the answer they give (0: none).
struct TLanguageCase {
    const char* Name;
    TBoxWords Words;
    // A string of whole code points, so that each element is one typed letter even outside ASCII.
    std::u32string Typed;
    int Answer;
};

void PrintTo(const TLanguageCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MessageBoxAccessLetters : public ::testing::TestWithParam<TLanguageCase> {};

// The marks fall in different places on purpose of the check: the Arabic Yes marks its second
// letter, the Japanese words a Latin letter in brackets, the others their first. Code that took
// the first letter of a caption would fail here.
const TBoxWords German{"&Ja", "&Nein", "OK"};
const TBoxWords Japanese{"\u306f\u3044(&Y)", "\u3044\u3044\u3048(&N)", "OK"};
const TBoxWords Russian{"&\u0414\u0430", "&\u041d\u0435\u0442", "\u041e\u041a"};
const TBoxWords Arabic{"\u0646&\u0639\u0645", "&\u0644\u0627", "\u062d\u0633\u0646\u064b\u0627"};
const TBoxWords Hebrew{"&\u05db\u05df", "&\u05dc\u05d0", "\u05d0\u05d9\u05e9\u05d5\u05e8"};

}  // namespace

TEST_P(MessageBoxAccessLetters, TheMarkedLetterAnswersAndNoOther)
{
    const TLanguageCase& Case = GetParam();
    TBoxState Box(ButtonsOf(MB_YESNO, Case.Words));
    for (char32_t Letter : Case.Typed) {
        // Checked before every letter, so in a longer string only the last one may give the
        // answer.
        EXPECT_FALSE(Box.Answered()) << "answered before the last letter";
        Box.Type(Letter);
    }
    if (Case.Answer == 0) {
        EXPECT_FALSE(Box.Answered());
    } else {
        ASSERT_TRUE(Box.Answered());
        EXPECT_EQ(Box.Answer(), Case.Answer);
    }
    EXPECT_EQ(Box.Focus(), 0) << "a letter moves no focus";
}

// The Russian cases type a small letter for one marked as a capital and a capital for the other,
// so both sides must be folded. Cases with answer 0 type letters that are in the captions but
// unmarked, or the English Y and N where the language does not mark them; the box must stay open
// through all of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAccessLetters,
    ::testing::Values(
        TLanguageCase{"GermanJAnswersYes", German, U"J", IDYES},
        TLanguageCase{"GermanSmallJAnswersYes", German, U"j", IDYES},
        TLanguageCase{"GermanNAnswersNo", German, U"n", IDNO},
        TLanguageCase{"GermanYDoesNothing", German, U"yY", 0},
        TLanguageCase{"JapaneseYAnswersYes", Japanese, U"y", IDYES},
        TLanguageCase{"JapaneseNAnswersNo", Japanese, U"N", IDNO},
        TLanguageCase{"JapaneseKanaDoNothing", Japanese, U"\u306f\u3044", 0},
        TLanguageCase{"RussianDeAnswersYesInEitherCase", Russian, U"\u0434", IDYES},
        TLanguageCase{"RussianEnAnswersNo", Russian, U"\u041d", IDNO},
        TLanguageCase{"RussianLatinLettersDoNothing", Russian, U"dDnNyY", 0},
        TLanguageCase{"ArabicAinAnswersYes", Arabic, U"\u0639", IDYES},
        TLanguageCase{"ArabicLamAnswersNo", Arabic, U"\u0644", IDNO},
        TLanguageCase{"ArabicUnmarkedLettersDoNothing", Arabic, U"\u0646\u0645\u0627yn", 0},
        TLanguageCase{"HebrewKafAnswersYes", Hebrew, U"\u05db", IDYES},
        TLanguageCase{"HebrewLamedAnswersNo", Hebrew, U"\u05dc", IDNO},
        TLanguageCase{"HebrewFinalNunDoesNothing", Hebrew, U"\u05dfy", 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MessageBoxMouse, AClickPressesTheButtonItWasPressedAndReleasedOn)
{
    TBoxState Box(ButtonsOf(MB_YESNO));
    // Pressing moves the focus and pushes the button in, but answers nothing yet; the answer comes
    // with the release.
    Box.MouseDown(1);
    EXPECT_EQ(Box.Focus(), 1) << "the pressed button takes the focus";
    EXPECT_EQ(Box.Pushed(), 1);
    // Dragged off the button it is drawn raised again, and back on pushed.
    Box.MouseMove(-1);
    // -1 stands for no button. The box still remembers which one was pressed, so moving back onto
    // it pushes it in again.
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
    // Released on nothing, or on the other button: neither may answer, so a player can still back
    // out of a press.
    for (int ReleasedOn : {-1, 1}) {
        TBoxState Box(ButtonsOf(MB_YESNO));
        Box.MouseDown(0);
        Box.MouseUp(ReleasedOn);
        EXPECT_FALSE(Box.Answered()) << ReleasedOn;
    }
    TBoxState Box(ButtonsOf(MB_YESNO));
    // The reverse order: the press chose no button, so a release over Yes must not count as a
    // click, and the focus stays where it was.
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
    // Return would answer IDYES in an open box; after Close it must change nothing, just as a
    // second letter does not replace the first answer.
    Box.Key(TBoxKey::Return, false);
    EXPECT_EQ(Box.Answer(), IDCLOSED);
}

// The kit's map from virtual keys to what they do in a box, key by key; every
// other code does nothing.
TEST(MessageBoxKeyMap, EveryBackendsKeysAsWindowsOwnBoxesTakeThem)
{
    // Up and Down share the moves of Left and Right, since the buttons stand in one row.
    const std::pair<int, TBoxKey> Map[] = {
        {VK_RETURN, TBoxKey::Return}, {VK_SPACE, TBoxKey::Space}, {VK_TAB, TBoxKey::Tab},
        {VK_LEFT, TBoxKey::Left},     {VK_UP, TBoxKey::Left},     {VK_RIGHT, TBoxKey::Right},
        {VK_DOWN, TBoxKey::Right},    {VK_ESCAPE, TBoxKey::Escape},
    };
    for (const auto& Entry : Map)
        EXPECT_EQ(BoxKeyOf(Entry.first), Entry.second) << "virtual key " << Entry.first;
    // Walks all 256 codes and skips those in the table, so a key mapped by mistake shows up
    // without being listed here.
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

// The letters the virtual keys type, for the access letters: A to Z and 0 to 9.
TEST(MessageBoxKeyMap, LettersAndDigitsTypeThemselvesAndNoOtherKey)
{
    for (int Key = 0; Key < 256; ++Key) {
        // The virtual key of a letter is the code of its capital, so Y comes out as 'Y' whether or
        // not Shift is held; Type then matches it in either case. 0 means the key types no letter.
        const bool Typing = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
        EXPECT_EQ(BoxLetterOf(Key), Typing ? static_cast<char32_t>(Key) : 0u) << "virtual key " << Key;
    }
}

namespace {

class MessageBoxKeyTable : public ::testing::TestWithParam<TBoxKeyCase> {};

}  // namespace

// The table every backend's box is tested with, on the kit alone.
TEST_P(MessageBoxKeyTable, AnswersAsTheTableSays)
{
    const TBoxKeyCase& Case = GetParam();
    TBoxState Box(ButtonsOf(Case.Flags, Case.Words));
    for (const TBoxKeyPress& Press : Case.Keys) {
        // Each case must stay open until its last key and be answered by it, so a sequence that
        // leaves the box open belongs in the MessageBoxKeys cases above, where -1 says so.
        EXPECT_FALSE(Box.Answered()) << "answered before the last key";
        if (Press.Letter != 0)
            Box.Type(Press.Letter);
        else
            Box.KeyDown(Press.Key, Press.Shift);
    }
    ASSERT_TRUE(Box.Answered());
    EXPECT_EQ(Box.Answer(), Case.Answer);
}

// The cases' names become test names here too, so a new row in the shared table needs a unique one
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxKeyTable, ::testing::ValuesIn(BoxKeyCases()),
                         [](const ::testing::TestParamInfo<TBoxKeyCase>& Info) { return Info.param.Name; });
