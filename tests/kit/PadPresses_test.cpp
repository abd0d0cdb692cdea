// Where a pad's keys go: each to the box up, until it is answered, or to the
// game, until it ends; what is left waits for the next round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kit/PadPresses.h"

namespace {

std::string NameOf(WORD Key)
{
    switch (Key) {
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_RETURN: return "Return";
    case VK_ESCAPE: return "Escape";
    default: return std::to_string(Key);
    }
}

// A box that Return answers, a game that Escape ends; each key written down
// with where it went, a repeat marked "+".
struct TTarget {
    TApplication& App;
    bool InBox;
    std::vector<std::string> Keys;

    bool BoxUp() const { return InBox; }
    bool PressBoxKey(const TPadPress& Press)
    {
        Keys.push_back("box " + NameOf(Press.Key) + (Press.Repeat ? "+" : ""));
        return Press.Key == VK_RETURN;
    }
    void PressGameKey(const TPadPress& Press)
    {
        Keys.push_back("game " + NameOf(Press.Key) + (Press.Repeat ? "+" : ""));
        if (Press.Key == VK_ESCAPE)
            App.Terminate();
    }
};

}  // namespace

TEST(PadPresses, GoToTheBoxUpOrTheGameAndStopWhereTheBoxIsAnsweredOrTheGameEnds)
{
    struct TCase {
        const char* Name;
        bool InBox;
        // Each pad's buttons pressed at 0 ms (D-pad right, left; a, b, start).
        std::vector<std::vector<const char*>> Pads;
        std::int64_t AtMs;  // when the keys are handed on
        std::vector<std::string> Keys;
        const char* Left;  // the key still waiting after, "" for none
    };
    const TCase Cases[] = {
        {"the game takes them all, oldest pad first", false, {{"left"}, {"a"}}, 0, {"game Left", "game Up"}, ""},
        {"a box takes them until it is answered", true, {{"right"}, {"a"}, {"b"}}, 0,
         {"box Right", "box Return"}, "Escape"},
        {"none after the game has ended", false, {{"start"}, {"left"}}, 0, {"game Escape"}, "Left"},
        {"a held button's repeat goes as well", false, {{"right"}}, 500, {"game Right", "game Right+"}, ""},
        {"in a box too", true, {{"right"}}, 500, {"box Right", "box Right+"}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        THeadlessBackend Backend;
        TApplication App{Backend};
        TGamepadKeys Keys;
        Keys.BoxesChanged(Case.InBox);
        for (std::size_t Pad = 0; Pad < Case.Pads.size(); ++Pad) {
            TPadState State;
            for (const std::string Button : Case.Pads[Pad]) {
                State.Right |= Button == "right";
                State.Left |= Button == "left";
                State.South |= Button == "a";
                State.East |= Button == "b";
                State.Start |= Button == "start";
            }
            Keys.Read(static_cast<int>(Pad), State, 0);
        }
        TTarget Target{App, Case.InBox, {}};
        HandOnPadKeys(Keys, 0, App, Target);
        if (Case.AtMs != 0)
            HandOnPadKeys(Keys, Case.AtMs, App, Target);
        EXPECT_EQ(Target.Keys, Case.Keys);
        const TPadPress Next = Keys.Take(Case.AtMs);
        EXPECT_EQ(Next.Key == 0 ? "" : NameOf(Next.Key), Case.Left);
    }
}
