// The SDL box's buttons in the player's language, read from the build's
// catalogs through gettext as the game reads them: the captions and access
// letters from the box's state, the letters typed on the player's layout,
// the mirrored box of a language written right to left, and English where
// the box's font cannot draw the language (Japanese on a system without a
// Japanese font). SDL's dummy video driver: no display needed.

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
    const char* Language;  // LANGUAGE, as the desktop sets it
    const char* Yes;       // the captions shown where the font draws them
    const char* No;
    const char* Ok;
    const char* Catalog;  // the catalog's language, empty for English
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

    // Whether the box's own font draws the language's captions here.
    static bool FontDraws(const TLanguageCase& Case)
    {
        const TBoxFont Font(1.0, Case.Catalog);
        return Font.Draws(Case.Yes) && Font.Draws(Case.No) && Font.Draws(Case.Ok);
    }
};

}  // namespace

TEST_P(SdlBoxLanguage, ShowsTheCaptionsOfTheLanguageOrEnglish)
{
    const TLanguageCase& Case = GetParam();
    const bool Drawn = FontDraws(Case);
    const auto YesNo = Box(MB_YESNO);
    ASSERT_EQ(YesNo->Buttons().size(), 2u);
    EXPECT_EQ(CaptionOf(YesNo->Buttons()[0].Caption).Text, Drawn ? Case.Yes : "Yes");
    EXPECT_EQ(CaptionOf(YesNo->Buttons()[1].Caption).Text, Drawn ? Case.No : "No");
    EXPECT_EQ(YesNo->CaptionLanguage(), Drawn ? Case.Catalog : "");
    const auto Ok = Box(MB_OK);
    ASSERT_EQ(Ok->Buttons().size(), 1u);
    EXPECT_EQ(CaptionOf(Ok->Buttons()[0].Caption).Text, Drawn ? Case.Ok : "OK");
}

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

TEST_P(SdlBoxLanguage, TheShownAccessLettersAnswerAndNoOtherKey)
{
    const TLanguageCase& Case = GetParam();
    const bool Drawn = FontDraws(Case);
    // English's Y and N where the English captions are shown.
    const std::vector<SDL_Keycode> Answering = Drawn ? Case.Answering : std::vector<SDL_Keycode>{SDLK_y, SDLK_n};
    const int Answers[] = {IDYES, IDNO};
    for (std::size_t I = 0; I < Answering.size(); ++I) {
        const auto YesNo = Box(MB_YESNO);
        Type(*YesNo, Answering[I]);
        ASSERT_TRUE(YesNo->Answered()) << "key " << Answering[I];
        EXPECT_EQ(YesNo->Answer(), Answers[I]) << "key " << Answering[I];
    }
    const auto YesNo = Box(MB_YESNO);
    for (SDL_Keycode Key : Drawn ? Case.Nothing : std::vector<SDL_Keycode>{SDLK_j, SDLK_a})
        Type(*YesNo, Key);
    EXPECT_FALSE(YesNo->Answered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlBoxLanguage,
    ::testing::Values(
        TLanguageCase{"English", "en", "Yes", "No", "OK", "", false, {SDLK_y, SDLK_n}, {SDLK_j, SDLK_a, SDLK_o}},
        TLanguageCase{"NoCatalogIsEnglish", "eo", "Yes", "No", "OK", "", false, {SDLK_y, SDLK_n}, {SDLK_j, SDLK_s}},
        TLanguageCase{"German", "de", "Ja", "Nein", "OK", "de", false, {SDLK_j, SDLK_n}, {SDLK_y, SDLK_a, SDLK_o}},
        TLanguageCase{"Japanese", "ja", "\u306f\u3044(Y)", "\u3044\u3044\u3048(N)", "OK", "ja", false,
                      {SDLK_y, SDLK_n}, {SDLK_h, SDLK_j}},
        TLanguageCase{"Russian", "ru", "\u0414\u0430", "\u041d\u0435\u0442", "\u041e\u041a", "ru", false,
                      {0x434, 0x43d}, {SDLK_d, SDLK_n, SDLK_y, 0x435}},
        TLanguageCase{"Arabic", "ar", "\u0646\u0639\u0645", "\u0644\u0627", "\u062d\u0633\u0646\u064b\u0627", "ar",
                      true, {0x639, 0x644}, {0x646, 0x645, SDLK_y, SDLK_n}},
        TLanguageCase{"Hebrew", "he", "\u05db\u05df", "\u05dc\u05d0", "\u05d0\u05d9\u05e9\u05d5\u05e8", "he", true,
                      {0x5db, 0x5dc}, {0x5df, SDLK_y, SDLK_n}},
        TLanguageCase{"BrazilianFromItsRegion", "pt_BR", "Sim", "N\u00e3o", "OK", "pt_BR", false, {SDLK_s, SDLK_n},
                      {SDLK_y}}),
    [](const auto& Info) { return std::string(Info.param.Name); });
