// The exit question on a desktop set to the player's language: its buttons'
// captions, and the letters they mark answering it, typed as a player types
// them. Written once for the SDL build, whose box reads the game's catalogs,
// and the Windows one under wine, whose box is the system's: each program
// brings its fixture GameWindow.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameWindow.h"

namespace {

void Sleep(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

// The game started on a desktop set to the case's language (its Desktop).
template <typename TCase>
class OnADesktopIn : public GameWindow, public ::testing::WithParamInterface<TCase> {
protected:
    void SetUp() override
    {
        if (const std::string Why = LacksLanguage(this->GetParam().Desktop); !Why.empty())
            GTEST_SKIP() << Why;
        GameWindow::SetUp();
    }

    std::map<std::string, std::string> Environment() const override
    {
        std::map<std::string, std::string> Set = GameWindow::Environment();
        for (const auto& [Name, Value] : InLanguage(this->GetParam().Desktop))
            Set[Name] = Value;
        return Set;
    }

    std::optional<TWindow> Ask()
    {
        Press(Main, "Escape");
        return Desktop.WaitForWindow("Exit?", Patience);
    }
};

template <typename TCase>
void PrintCase(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

struct TAnswerCase {
    const char* Name;
    TDesktopLanguage Desktop;
    const char* Yes;  // the keys that answer Yes, and No
    const char* No;
    std::vector<const char*> Nothing;  // keys that each answer nothing
};

void PrintTo(const TAnswerCase& Case, std::ostream* Out)
{
    PrintCase(Case, Out);
}

class TheExitQuestionIn : public OnADesktopIn<TAnswerCase> {};

struct TCaptionCase {
    const char* Name;
    TDesktopLanguage Desktop;
    const char* Catalog;  // the language of the captions shown, empty for English
    const char* Yes;      // as the catalogs write them, with the access mark
    const char* No;
};

void PrintTo(const TCaptionCase& Case, std::ostream* Out)
{
    PrintCase(Case, Out);
}

class TheExitQuestionsButtonsIn : public OnADesktopIn<TCaptionCase> {};

template <typename TCase>
std::string NameOf(const ::testing::TestParamInfo<TCase>& Info)
{
    return Info.param.Name;
}

constexpr TDesktopLanguage German{"de", "de_DE"};
constexpr TDesktopLanguage Japanese{"ja", "ja_JP"};
constexpr TDesktopLanguage Arabic{"ar", "ar_EG"};
// A language the game has no catalog of.
constexpr TDesktopLanguage Esperanto{"eo", nullptr};

}  // namespace

TEST_P(TheExitQuestionIn, TheLettersItShowsAnswerIt)
{
    const TAnswerCase& Case = GetParam();
    auto Box = Ask();
    ASSERT_TRUE(Box) << Game->StandardError();
    // For a person to look at, once the box is drawn: the game stands still
    // behind it, and two shots a moment apart agree.
    TShot Shown = Shoot();
    WaitUntil(
        [&] {
            Sleep(0.2);
            const TShot Earlier = Shown;
            Shown = Shoot();
            return Shown.Pixels == Earlier.Pixels;
        },
        Patience);
    Keep(Shown, std::string("exit-language-") + Case.Name);

    for (const char* Key : Case.Nothing) {
        SCOPED_TRACE(Key);
        Press(*Box, Key);
        Sleep(0.5);  // what does not happen: a busy machine can only make it later
        EXPECT_TRUE(Desktop.Find("Exit?")) << Key << " answered the box";
        ASSERT_FALSE(Game->WaitForExit(0)) << Key << " answered Yes";
    }

    const TBounds Stood = Alien(Shoot());
    Press(*Box, Case.No);
    ASSERT_TRUE(Desktop.WaitUntilGone("Exit?", Patience)) << Case.No << " did not answer the box";
    EXPECT_TRUE(WaitUntil([&] { return Alien(Shoot()).Left != Stood.Left; }, Patience)) << "the game did not resume";
    ASSERT_FALSE(Game->WaitForExit(0.3)) << Case.No << " answered Yes";

    Box = Ask();
    ASSERT_TRUE(Box) << Game->StandardError();
    Press(*Box, Case.Yes);
    const auto Ended = Game->WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running after " << Case.Yes;
    EXPECT_EQ(*Ended, 0) << Game->StandardError();
}

// German's J and N, Japanese's Y and N in brackets, English's Y and N where
// the game has no catalog; Arabic marks no Latin letter, and its box is
// answered with Return and the focus moved to No.
INSTANTIATE_TEST_SUITE_P(
    Cases, TheExitQuestionIn,
    ::testing::Values(TAnswerCase{"German", German, "j", "n", {"y"}}, TAnswerCase{"Japanese", Japanese, "y", "n", {"j"}},
                      TAnswerCase{"Arabic", Arabic, "Return", "Tab space", {"y", "n"}},
                      TAnswerCase{"NoCatalogIsEnglish", Esperanto, "y", "n", {"j"}}),
    NameOf<TAnswerCase>);

TEST_P(TheExitQuestionsButtonsIn, ShowTheLanguagesCaptionsTheirLettersUnderlined)
{
    SKIP_UNLESS_THE_BUILD_GIVES(TNeeds::BoxTextRead);
    const TCaptionCase& Case = GetParam();
    const auto Box = Ask();
    ASSERT_TRUE(Box) << Game->StandardError();
    // Yes has the focus as the box comes up; Tab moves it to No.
    EXPECT_TRUE(BoxShowsCaption(*Box, Case.No, Case.Catalog)) << Case.No;
    Press(*Box, "Tab");
    EXPECT_TRUE(BoxShowsCaption(*Box, Case.Yes, Case.Catalog)) << Case.Yes;
}

INSTANTIATE_TEST_SUITE_P(Cases, TheExitQuestionsButtonsIn,
                         ::testing::Values(TCaptionCase{"German", German, "de", "&Ja", "&Nein"},
                                           TCaptionCase{"Japanese", Japanese, "ja", "\u306f\u3044(&Y)",
                                                        "\u3044\u3044\u3048(&N)"},
                                           TCaptionCase{"NoCatalogIsEnglish", Esperanto, "", "&Yes", "&No"}),
                         NameOf<TCaptionCase>);
