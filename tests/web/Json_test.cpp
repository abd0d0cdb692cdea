// The facts the game hands the page, as JSON: the page parses them and draws
// and reads by every one, so a fact dropped or mangled is a page that packs
// events or lays out its boxes wrongly.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <string>

#include "platform/web/Json.h"

TEST(Json, WritesEachKindOfFactExactly)
{
    struct Case {
        const char* What;
        std::string Written;
        const char* Json;
    };
    const Case Cases[] = {
        {"an empty object", TJson().Begin().End().Text(), "{}"},
        {"zero", TJson().Begin().Add("A", 0).End().Text(), R"({"A":0})"},
        {"a number of several digits", TJson().Begin().Add("A", 65536).End().Text(), R"({"A":65536})"},
        {"a negative number", TJson().Begin().Add("A", -12).End().Text(), R"({"A":-12})"},
        {"the largest int", TJson().Begin().Add("A", INT_MAX).End().Text(), R"({"A":2147483647})"},
        {"the most negative int", TJson().Begin().Add("A", INT_MIN).End().Text(), R"({"A":-2147483648})"},
        {"a colour", TJson().Begin().Add("Face", TColor{240, 15, 0}).End().Text(), R"({"Face":"#f00f00"})"},
        {"facts one after another", TJson().Begin().Add("A", 1).Add("B", 2).End().Text(), R"({"A":1,"B":2})"},
        {"objects inside, after a fact and after each other",
         TJson().Begin().Add("A", 1).Begin("B").Add("C", 2).End().Begin("D").End().Add("E", 3).End().Text(),
         R"({"A":1,"B":{"C":2},"D":{},"E":3})"},
        {"an object inside first", TJson().Begin().Begin("B").Add("C", 2).End().End().Text(), R"({"B":{"C":2}})"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Written, C.Json) << C.What;
}

// The game's facts grow with the game: past what the buffer holds there is
// no text at all, never a text cut short that the page would misread.
TEST(Json, GivesFactsWholeOrNotAtAll)
{
    // {"x...x":0}: six characters around the name.
    auto OneFact = [](int Length) {
        const std::string Name(Length - 6, 'x');
        TJson Facts;
        Facts.Begin().Add(Name.c_str(), 0).End();
        return std::pair<TJson, std::string>(Facts, "{\"" + Name + "\":0}");
    };
    struct Case {
        const char* What;
        int Length;
        bool Whole;
    };
    const Case Cases[] = {
        {"well inside", 600, true},
        {"exactly full", TJson::Capacity, true},
        {"one character over", TJson::Capacity + 1, false},
        {"far over", 5000, false},
    };
    for (const Case& C : Cases) {
        auto [Facts, Expected] = OneFact(C.Length);
        ASSERT_EQ(Expected.size(), std::size_t(C.Length)) << C.What;
        const char* Text = Facts.Text();
        if (C.Whole) {
            ASSERT_NE(Text, nullptr) << C.What;
            EXPECT_EQ(std::string(Text), Expected) << C.What;
        } else {
            EXPECT_EQ(Text, nullptr) << C.What;
        }
    }

    // As the game's facts would outgrow it: many facts, past the end.
    TJson Facts;
    Facts.Begin();
    for (int I = 0; I < 300; ++I)
        Facts.Add(("Fact" + std::to_string(I)).c_str(), I * 1000);
    Facts.End();
    EXPECT_EQ(Facts.Text(), nullptr) << "more than 1,024 characters of facts";
}
