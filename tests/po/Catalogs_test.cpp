// The boxes' button captions in every language the game is translated into:
// each catalog translates the template's captions, marks one letter of Yes
// and one of No for the keyboard, and is built into the tree gettext reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Catalog.h"

namespace {

const std::string PoDir = ZARNOK_PO_DIR;

// Also called while gtest generates the parameters, before a test runs, where an escaping
// exception would not be one test's failure. Hence the empty list instead.
std::vector<std::string> Languages()
{
    try {
        return ReadLanguageList(PoDir + "/LINGUAS");
    } catch (const std::exception&) {
        return {};  // ListsEveryCatalogOnce fails then
    }
}

// The template's captions, the header left out.
std::set<std::string> TemplateCaptions()
{
    std::set<std::string> Captions;
    for (const auto& [Id, Entry] : ReadPo(PoDir + "/zarnok.pot"))
        if (!Id.empty())
            Captions.insert(Id);
    return Captions;
}

// Letters are told apart by the C library's Unicode classes.
bool IsLetter(char32_t Code)
{
    // The locale is set once, on the first call, and stays set for the process; the towlower
    // comparison of Yes and No relies on it too. The check below is outside the initializer, so
    // each later call reports a missing locale again.
    static const bool Unicode = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    EXPECT_TRUE(Unicode) << "the C.UTF-8 locale is missing";
    // 0 is the mark of an "&" that ends the caption, so it counts as no letter.
    return Code != 0 && std::iswalpha(static_cast<wint_t>(Code));
}

// Empty when Caption marks exactly one letter for the keyboard; else what is wrong.
std::string OneMarkedLetter(const std::string& Caption)
{
    // The result is a message rather than a bool, so a failed comparison with "" prints the
    // caption and the reason.
    const std::vector<char32_t> Marks = AccessMarks(Caption);
    if (Marks.size() != 1)
        return "\"" + Caption + "\" has " + std::to_string(Marks.size()) + " access marks";
    if (!IsLetter(Marks[0]))
        return "\"" + Caption + "\" marks no letter";
    return "";
}

}  // namespace

TEST(Catalogs, ListsEveryCatalogOnce)
{
    const std::vector<std::string> Listed = Languages();
    ASSERT_FALSE(Listed.empty()) << PoDir << "/LINGUAS names no language";
    std::set<std::string> Catalogs;
    for (const auto& File : std::filesystem::directory_iterator(PoDir))
        if (File.path().extension() == ".po")
            Catalogs.insert(File.path().stem().string());
    // Equal sets catch both a listed language without a .po and a .po that is not listed. Sets
    // hide repeats, so the next check compares sizes: "de" listed twice gives 1 against 2.
    EXPECT_EQ(std::set<std::string>(Listed.begin(), Listed.end()), Catalogs);
    EXPECT_EQ(std::set<std::string>(Listed.begin(), Listed.end()).size(), Listed.size()) << "a language listed twice";
    for (const std::string& Language : ReadLanguageList(PoDir + "/RTL"))
        EXPECT_NE(std::find(Listed.begin(), Listed.end(), Language), Listed.end())
            << Language << " is written right to left but has no catalog";
}

TEST(Catalogs, EveryCaptionTellsTheTranslatorWhatItIs)
{
    const auto Template = ReadPo(PoDir + "/zarnok.pot");
    // With no captions the loop below would check nothing and pass.
    ASSERT_FALSE(TemplateCaptions().empty());
    for (const std::string& Caption : TemplateCaptions()) {
        const std::string& Notes = Template.at(Caption).Notes;
        EXPECT_FALSE(Notes.empty()) << "\"" << Caption << "\" has no note for its translators";
        EXPECT_NE(Notes.find("\"&\""), std::string::npos) << "\"" << Caption << "\"'s note does not say what & does";
    }
}

// The marks as a box reads them, on captions written wrong.
TEST(Catalogs, AccessMarksAreTheLettersAfterALoneAmpersand)
{
    struct TCase {
        const char* Caption;
        bool Good;
    } Cases[] = {
        {"&Yes", true},        {"Ye&s", true},        {"はい(&Y)", true},
        {"ن&عم", true},        {"&Да", true},         {"Rock && &Roll", true},
        {"Yes", false},        {"&&Yes", false},      {"&Y&es", false},
        {"Yes&", false},       {"& Yes", false},      {"&1 Yes", false},
        {"はい&(Y)", false},
    };
    // A caption fails by its count of marks ("&&Yes" has none, "&Y&es" two) or by what it marks: 0
    // in "Yes&", a space in "& Yes", the parenthesis in "はい&(Y)".
    for (const TCase& Case : Cases)
        EXPECT_EQ(OneMarkedLetter(Case.Caption).empty(), Case.Good) << Case.Caption;
    // The cases above show only that some letter is marked; this one pins which, through a
    // character of two bytes.
    EXPECT_EQ(AccessMarks("ن&عم"), std::vector<char32_t>{U'ع'});
}

// gtest builds a new fixture for each test, so the .po is read afresh each time. Language must
// stay declared before Entries, whose initializer uses it. A caption missing from the catalog
// makes Translation throw std::out_of_range, which fails the test.
class Catalog : public testing::TestWithParam<std::string> {
protected:
    std::string Language = GetParam();
    std::map<std::string, TPoEntry> Entries = ReadPo(PoDir + "/" + Language + ".po");

    const std::string& Translation(const std::string& Caption) { return Entries.at(Caption).Translation; }
};

TEST_P(Catalog, TranslatesEveryCaptionOfTheTemplate)
{
    ASSERT_EQ(Entries.count(""), 1u) << "no header";
    const std::string& Header = Entries.at("").Translation;
    // The newlines on both sides make it a whole header line: without the last one, "pt" would
    // also be found in "Language: pt_BR".
    EXPECT_NE(Header.find("\nLanguage: " + Language + "\n"), std::string::npos) << Header;
    EXPECT_NE(Header.find("charset=UTF-8\n"), std::string::npos) << Header;
    std::set<std::string> Captions;
    for (const auto& [Id, Entry] : Entries) {
        if (Id.empty())
            continue;
        Captions.insert(Id);
        EXPECT_FALSE(Entry.Translation.empty()) << "\"" << Id << "\" is not translated";
        EXPECT_FALSE(Entry.Fuzzy) << "\"" << Id << "\" is only a guess (fuzzy)";
    }
    // Fails both for a caption the catalog lacks and for one the template no longer has.
    EXPECT_EQ(Captions, TemplateCaptions());
}

TEST_P(Catalog, YesAndNoMarkDifferentLettersAndOkNone)
{
    for (const char* Caption : {"&Yes", "&No"})
        EXPECT_EQ(OneMarkedLetter(Translation(Caption)), "");
    const std::vector<char32_t> Yes = AccessMarks(Translation("&Yes")), No = AccessMarks(Translation("&No"));
    // A caption without exactly one mark has failed above already, and with no marks Yes[0] or
    // No[0] would read past the end.
    if (Yes.size() == 1 && No.size() == 1) {
        // Compared without regard to case, so "&N" and "&n" count as the same letter.
        EXPECT_NE(std::towlower(Yes[0]), std::towlower(No[0]))
            << Translation("&Yes") << " and " << Translation("&No") << " mark the same letter";
    }
    EXPECT_TRUE(AccessMarks(Translation("OK")).empty()) << Translation("OK");
}

// What msgfmt built holds the catalog's captions, where gettext looks for
// it. (msgfmt leaves the template's date out of the header.)
TEST_P(Catalog, IsBuiltIntoTheLocaleTree)
{
    const std::string Mo = std::string(ZARNOK_LOCALE_DIR) + "/" + Language + "/LC_MESSAGES/zarnok.mo";
    std::map<std::string, std::string> Built = ReadMo(Mo), Expected;
    for (const auto& [Id, Entry] : Entries)
        Expected[Id] = Entry.Translation;
    // If the header is missing, Built[""] inserts an empty string, and the search fails with a
    // message instead of throwing.
    EXPECT_NE(Built[""].find("\nLanguage: " + Language + "\n"), std::string::npos) << Built[""];
    Built.erase("");
    Expected.erase("");
    // msgfmt by default leaves out fuzzy and untranslated entries, so one of those in the .po
    // shows up here as a difference.
    EXPECT_EQ(Built, Expected);
}

// The language becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, as in pt_BR.
INSTANTIATE_TEST_SUITE_P(Languages, Catalog, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string>& Info) { return Info.param; });
