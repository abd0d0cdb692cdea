// The SDL box's buttons in the player's language, read from the build's
// catalogs through gettext as the game reads them: the captions and access
// letters from the box's state, the letters typed on the player's layout,
// the mirrored box of a language written right to left, and English where
// the box's font cannot draw the language. Each case names the fonts it
// runs with: the system's, or only one folder of them (a Japanese player
// with no Japanese font, an Arabic one with no Arabic font), which
// fontconfig is told by FONTCONFIG_FILE as the process starts: it reads its
// configuration once a process (CMakeLists.txt runs those cases so). SDL's
// dummy video driver: no display needed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlMessageBox.h"

namespace {

struct TLanguageCase {
    const char* Name;
    // The fonts the case runs with: nullptr for the system's, else the name
    // of the configuration FONTCONFIG_FILE names (fonts-<Fonts>.conf).
    const char* Fonts;
    const char* Language;  // LANGUAGE, as the desktop sets it
    const char* Yes;       // the captions shown
    const char* No;
    const char* Ok;
    const char* Catalog;  // the language of the captions shown, empty for English
    bool Mirrored;
    std::vector<SDL_Keycode> Answering;  // typed on the player's layout: Yes's letter, No's
    std::vector<SDL_Keycode> Nothing;    // keys that answer nothing
};

void PrintTo(const TLanguageCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class SdlBoxLanguage : public ::testing::TestWithParam<TLanguageCase> {
protected:
    void SetUp() override
    {
        // fontconfig has read its configuration, or will, from what this
        // process was started with: a case of other fonts cannot run here.
        const char* Config = std::getenv("FONTCONFIG_FILE");
        const std::string Wanted = GetParam().Fonts != nullptr ? std::string("fonts-") + GetParam().Fonts + ".conf" : "";
        const std::string Given = Config != nullptr ? Config : "";
        ASSERT_EQ(Given.substr(Given.rfind('/') + 1), Wanted)
            << "the case runs in a process of its own, FONTCONFIG_FILE naming its fonts' configuration (as ctest runs it)";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The one locale every Debian system has; gettext then takes the
        // language from LANGUAGE, as on a desktop set to it.
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", GetParam().Language, 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        SDL_Quit();
    }

    static std::unique_ptr<TSdlMessageBox> Box(int Flags)
    {
        return std::make_unique<TSdlMessageBox>(nullptr, "Are you SURE you want to exit?", "Exit?", Flags, 1.0);
    }

    static void Type(TSdlMessageBox& Box, SDL_Keycode Key)
    {
        SDL_KeyboardEvent Event{};
        Event.type = SDL_KEYDOWN;
        Event.state = SDL_PRESSED;
        Event.keysym.sym = Key;
        Event.keysym.scancode = SDL_GetScancodeFromKey(Key);
        Box.PressKey(TypedKey(Event));
    }
};

}  // namespace

TEST_P(SdlBoxLanguage, ShowsTheCaptionsOfTheLanguageOrEnglish)
{
    const TLanguageCase& Case = GetParam();
    const auto YesNo = Box(MB_YESNO);
    ASSERT_EQ(YesNo->Buttons().size(), 2u);
    EXPECT_EQ(CaptionOf(YesNo->Buttons()[0].Caption).Text, Case.Yes);
    EXPECT_EQ(CaptionOf(YesNo->Buttons()[1].Caption).Text, Case.No);
    EXPECT_EQ(YesNo->CaptionLanguage(), Case.Catalog);
    const auto Ok = Box(MB_OK);
    ASSERT_EQ(Ok->Buttons().size(), 1u);
    EXPECT_EQ(CaptionOf(Ok->Buttons()[0].Caption).Text, Case.Ok);
}

// Mirrored by the player's language, also where the captions fall back to
// English: the desktop of a language written right to left lays out every
// box so, as Windows does a box of a Hebrew or Arabic system.
TEST_P(SdlBoxLanguage, PutsYesOnTheLeftOrMirrored)
{
    const TLanguageCase& Case = GetParam();
    const auto YesNo = Box(MB_YESNO);
    const TBoxLayout& Layout = YesNo->Layout();
    ASSERT_EQ(Layout.Buttons.size(), 2u);
    EXPECT_EQ(Layout.Buttons[0].Left > Layout.Buttons[1].Left, Case.Mirrored) << "Yes's place";
    const TBoxRect& Line = Layout.Lines[0];
    if (Case.Mirrored) {
        EXPECT_EQ(Layout.Width - (Line.Left + Line.Width), BoxMargin) << "the text flush right";
    } else {
        EXPECT_EQ(Line.Left, BoxMargin) << "the text flush left";
    }
}

// Each access letter underlined inside its caption, a letter's width at
// least; a caption's first letter at the end it is read from. A letter of a
// joined word (Arabic) is narrower there than alone, where a box measuring
// it alone underlined nothing, or off the caption.
TEST_P(SdlBoxLanguage, UnderlinesEachAccessLetterInsideItsCaption)
{
    const TLanguageCase& Case = GetParam();
    const bool RightToLeft = Case.Mirrored && *Case.Catalog != '\0';
    const auto YesNo = Box(MB_YESNO);
    for (std::size_t I = 0; I < YesNo->Buttons().size(); ++I) {
        const TBoxCaption Caption = CaptionOf(YesNo->Buttons()[I].Caption);
        SCOPED_TRACE(Caption.Text);
        const TCaptionUnderline Line = YesNo->Underline(I);
        EXPECT_GE(Line.From, 0);
        EXPECT_LE(Line.To, Line.Width);
        EXPECT_GE(Line.To - Line.From, 2) << "from " << Line.From << " to " << Line.To;
        if (Caption.AccessAt == 0) {
            EXPECT_EQ(RightToLeft ? Line.To : Line.From, RightToLeft ? Line.Width : 0);
        }
    }
}

TEST_P(SdlBoxLanguage, TheShownAccessLettersAnswerAndNoOtherKey)
{
    const TLanguageCase& Case = GetParam();
    const int Answers[] = {IDYES, IDNO};
    ASSERT_EQ(Case.Answering.size(), 2u);
    for (std::size_t I = 0; I < Case.Answering.size(); ++I) {
        const auto YesNo = Box(MB_YESNO);
        Type(*YesNo, Case.Answering[I]);
        ASSERT_TRUE(YesNo->Answered()) << "key " << Case.Answering[I];
        EXPECT_EQ(YesNo->Answer(), Answers[I]) << "key " << Case.Answering[I];
    }
    const auto YesNo = Box(MB_YESNO);
    for (SDL_Keycode Key : Case.Nothing)
        Type(*YesNo, Key);
    EXPECT_FALSE(YesNo->Answered());
}

namespace {

std::string NameOf(const ::testing::TestParamInfo<TLanguageCase>& Info)
{
    return Info.param.Name;
}

const char* const Yes = "Yes";
const char* const No = "No";
const char* const Ok = "OK";
const char* const Japanese[] = {"\u306f\u3044(Y)", "\u3044\u3044\u3048(N)"};
const char* const Arabic[] = {"\u0646\u0639\u0645", "\u0644\u0627", "\u062d\u0633\u0646\u064b\u0627"};
const char* const Hebrew[] = {"\u05db\u05df", "\u05dc\u05d0", "\u05d0\u05d9\u05e9\u05d5\u05e8"};
// Arabic's and Hebrew's access letters, Yes's and No's.
const std::vector<SDL_Keycode> ArabicLetters{0x639, 0x644}, HebrewLetters{0x5db, 0x5dc};

}  // namespace

// The system's fonts: DejaVu Sans, and WenQuanYi Micro Hei for Japanese
// (scripts/setup-debian.sh installs both).
INSTANTIATE_TEST_SUITE_P(
    SystemFonts, SdlBoxLanguage,
    ::testing::Values(
        TLanguageCase{"English", nullptr, "en", Yes, No, Ok, "", false, {SDLK_y, SDLK_n}, {SDLK_j, SDLK_a, SDLK_o}},
        TLanguageCase{"NoCatalogIsEnglish", nullptr, "eo", Yes, No, Ok, "", false, {SDLK_y, SDLK_n}, {SDLK_j, SDLK_s}},
        TLanguageCase{"German", nullptr, "de", "Ja", "Nein", Ok, "de", false, {SDLK_j, SDLK_n}, {SDLK_y, SDLK_a, SDLK_o}},
        TLanguageCase{"Japanese", nullptr, "ja", Japanese[0], Japanese[1], Ok, "ja", false, {SDLK_y, SDLK_n},
                      {SDLK_h, SDLK_j}},
        TLanguageCase{"Russian", nullptr, "ru", "\u0414\u0430", "\u041d\u0435\u0442", "\u041e\u041a", "ru", false,
                      {0x434, 0x43d}, {SDLK_d, SDLK_n, SDLK_y, 0x435}},
        TLanguageCase{"Arabic", nullptr, "ar", Arabic[0], Arabic[1], Arabic[2], "ar", true, ArabicLetters,
                      {0x646, 0x645, SDLK_y, SDLK_n}},
        TLanguageCase{"Hebrew", nullptr, "he", Hebrew[0], Hebrew[1], Hebrew[2], "he", true, HebrewLetters,
                      {0x5df, SDLK_y, SDLK_n}},
        TLanguageCase{"BrazilianFromItsRegion", nullptr, "pt_BR", "Sim", "N\u00e3o", Ok, "pt_BR", false,
                      {SDLK_s, SDLK_n}, {SDLK_y}}),
    NameOf);

// DejaVu Sans alone, which has no Japanese: a Japanese box in English, its
// letters Y and N; the other languages as ever.
INSTANTIATE_TEST_SUITE_P(
    DejaVuOnly, SdlBoxLanguage,
    ::testing::Values(
        TLanguageCase{"Japanese", "DejaVuOnly", "ja", Yes, No, Ok, "", false, {SDLK_y, SDLK_n}, {SDLK_j, SDLK_h}},
        TLanguageCase{"German", "DejaVuOnly", "de", "Ja", "Nein", Ok, "de", false, {SDLK_j, SDLK_n}, {SDLK_y}},
        TLanguageCase{"Arabic", "DejaVuOnly", "ar", Arabic[0], Arabic[1], Arabic[2], "ar", true, ArabicLetters,
                      {SDLK_y, SDLK_n}}),
    NameOf);

// WenQuanYi Micro Hei alone, which has Japanese and no Arabic or Hebrew:
// their boxes in English, still mirrored.
INSTANTIATE_TEST_SUITE_P(
    WenQuanYiOnly, SdlBoxLanguage,
    ::testing::Values(
        TLanguageCase{"Japanese", "WenQuanYiOnly", "ja", Japanese[0], Japanese[1], Ok, "ja", false, {SDLK_y, SDLK_n},
                      {SDLK_h, SDLK_j}},
        TLanguageCase{"Arabic", "WenQuanYiOnly", "ar", Yes, No, Ok, "", true, {SDLK_y, SDLK_n}, ArabicLetters},
        TLanguageCase{"Hebrew", "WenQuanYiOnly", "he", Yes, No, Ok, "", true, {SDLK_y, SDLK_n}, HebrewLetters}),
    NameOf);
