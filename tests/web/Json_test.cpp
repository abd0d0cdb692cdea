// The facts the game hands the page, as JSON: the page parses them and draws
// and reads by every one, so a fact dropped or mangled is a page that packs
// events or lays out its boxes wrongly.
#include <gtest/gtest.h>

#include <climits>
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

// The game's facts grow with the game; none may be lost at any length.
TEST(Json, KeepsEveryFactHoweverLong)
{
    TJson Facts;
    std::string Expected = "{";
    Facts.Begin();
    for (int I = 0; I < 300; ++I) {
        const std::string Name = "Fact" + std::to_string(I);
        Facts.Add(Name.c_str(), I * 1000);
        Expected += (I == 0 ? "\"" : ",\"") + Name + "\":" + std::to_string(I * 1000);
    }
    Facts.Begin("Last").Add("Colour", TColor{1, 2, 3}).End().End();
    Expected += R"(,"Last":{"Colour":"#010203"}})";
    ASSERT_GT(Expected.size(), 4096u);
    EXPECT_EQ(Facts.Text(), Expected);
}
