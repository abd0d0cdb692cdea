// The loop under a message box, with a scripted box and a scripted loop: the
// box's steps in order, answered or the game ending, a box from a round of
// another's loop answering first, an exception leaving the loop, a box alone
// before the game's loop runs; the pads told at every box that comes and
// goes; the timers firing under a box and the idle event not.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kit/BoxLoop.h"
#include "platform/kit/TimerSchedule.h"

namespace {

std::string AnswerName(int Answer)
{
    switch (Answer) {
    case IDYES: return "yes";
    case IDNO: return "no";
    case IDCLOSED: return "closed";
    default: return std::to_string(Answer);
    }
}

class TScriptedBoxes;

// A box named by a letter, writing down its steps.
class TFakeBox {
public:
    TFakeBox(TScriptedBoxes& Boxes, char Name) : FBoxes(Boxes), Name(Name) {}

    const TBoxState& Show();
    void RunAlone();
    void Push();
    bool Pop();
    void Close();
    void AfterLoop();

    TScriptedBoxes& FBoxes;
    const char Name;
    TBoxState State{ButtonsOf(MB_YESNO)};
    int Rounds = 0;
};

// The loop's steps: each round is written down as the box up's letter and
// its round, with what the pads take a press for then (a box's key or the
// game's). What the script says for that round then happens: Y answers Yes,
// T ends the game, ! throws, and a letter shows that box from the round,
// as a timer's handler would.
class TScriptedBoxes : public TLoopSteps {
public:
    TScriptedBoxes()
    {
        auto* Timer = new TTimer(&App);
        Timer->Interval = 1;
        Timer->OnTimer = [this](TObject*) { ++Ticks; };
        App.OnIdle = [this](TObject*, bool&) { ++Idle; };
    }

    void Write(const std::string& What) { Log += (Log.empty() ? "" : " ") + What; }

    // What a pad's South button presses now: Return in a box, Up (fire) in the game.
    std::string PadsSay()
    {
        TPadState South;
        South.South = true;
        Pads.Read(0, South, 0);
        const TPadPress Press = Pads.Take(0);
        Pads.Read(0, TPadState{}, 0);
        return Press.Key == VK_RETURN ? "box" : Press.Key == VK_UP ? "game" : "?";
    }

    int Show(char Name, bool LoopRuns = true)
    {
        TFakeBox Box(*this, Name);
        return BoxLoop.Run(LoopRuns ? &App : nullptr, Box);
    }

    void DeliverEvents(const TLoop& Loop) override
    {
        TFakeBox& Box = *Up.back();
        EXPECT_EQ(Loop.Box, &Box.State) << "the round is not the box's";
        const std::string Round = Box.Name + std::to_string(++Box.Rounds);
        Write(Round + ":" + PadsSay());
        const auto Action = Script.find(Round);
        if (Action == Script.end())
            return;
        switch (Action->second) {
        case 'Y': Box.State.Type(U'Y'); break;
        case 'T': App.Terminate(); break;
        case '!': throw std::runtime_error("a failing handler");
        default: {
            const int Answer = Show(Action->second);
            Write(std::string(1, Action->second) + " said " + AnswerName(Answer));
        }
        }
    }
    std::int64_t SystemTicks() const override { return FTicks++; }
    void Draw(TApplication&) override {}
    void Wait(TApplication&) override {}

    THeadlessBackend Backend;
    TApplication App{Backend};
    TTimerSchedule Timers;
    TGamepadKeys Pads;
    TBoxLoop BoxLoop{Timers, *this, Pads};
    std::vector<TFakeBox*> Up;  // the boxes up, the one answering last
    std::map<std::string, char> Script;
    std::string Log;
    int Ticks = 0;
    int Idle = 0;

private:
    mutable std::int64_t FTicks = 0;
};

const TBoxState& TFakeBox::Show()
{
    FBoxes.Write(std::string("show ") + Name);
    return State;
}

void TFakeBox::RunAlone()
{
    FBoxes.Write(std::string("alone ") + Name + ":" + FBoxes.PadsSay());
    State.Type(U'N');
}

void TFakeBox::Push()
{
    FBoxes.Write(std::string("push ") + Name);
    FBoxes.Up.push_back(this);
}

bool TFakeBox::Pop()
{
    FBoxes.Write(std::string("pop ") + Name);
    EXPECT_EQ(FBoxes.Up.back(), this) << "another box was popped";
    FBoxes.Up.pop_back();
    return !FBoxes.Up.empty();
}

void TFakeBox::Close()
{
    FBoxes.Write(std::string("close ") + Name);
}

void TFakeBox::AfterLoop()
{
    FBoxes.Write(std::string("after ") + Name);
}

}  // namespace

TEST(BoxLoop, RunsTheLoopUnderTheBoxUntilItIsAnsweredOrTheGameEnds)
{
    struct TCase {
        const char* Name;
        std::map<std::string, char> Script;
        int Answer;
        const char* Log;
        bool LoopRuns = true;
        bool Ended = false;  // the game had ended before the box was asked
    };
    const TCase Cases[] = {
        {"answered in its third round", {{"A3", 'Y'}}, IDYES,
         "show A push A A1:box A2:box A3:box close A pop A after A"},
        {"the game ends under it", {{"A2", 'T'}}, IDCLOSED, "show A push A A1:box A2:box close A pop A after A"},
        {"the game had ended: no box", {}, IDCLOSED, "", true, true},
        {"no loop runs yet: the box waits alone, the pads are not told", {}, IDNO, "show A alone A:game close A",
         false},
        {"a box from a round under another answers first, then the one under it", {{"A2", 'B'}, {"B2", 'Y'}, {"A3", 'Y'}},
         IDYES,
         "show A push A A1:box A2:box show B push B B1:box B2:box close B pop B after B B said yes A3:box close A "
         "pop A after A"},
        {"the game ends under two boxes: both close", {{"A1", 'B'}, {"B1", 'T'}}, IDCLOSED,
         "show A push A A1:box show B push B B1:box close B pop B after B B said closed close A pop A after A"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TScriptedBoxes Boxes;
        Boxes.Script = Case.Script;
        if (Case.Ended)
            Boxes.App.Terminate();
        EXPECT_EQ(Boxes.Show('A', Case.LoopRuns), Case.Answer);
        EXPECT_EQ(Boxes.Log, Case.Log);
        EXPECT_TRUE(Boxes.Up.empty()) << "a box is still up";
        EXPECT_EQ(Boxes.PadsSay(), "game") << "the pads still take a box to be up";
    }
}

TEST(BoxLoop, AnExceptionLeavingTheLoopClosesTheBoxAndTakesItOff)
{
    TScriptedBoxes Boxes;
    Boxes.Script = {{"A1", 'B'}, {"B2", '!'}};
    EXPECT_THROW(Boxes.Show('A'), std::runtime_error);
    EXPECT_EQ(Boxes.Log, "show A push A A1:box show B push B B1:box B2:box close B pop B close A pop A");
    EXPECT_TRUE(Boxes.Up.empty());
    EXPECT_EQ(Boxes.PadsSay(), "game");
}

TEST(BoxLoop, TheTimersFireUnderTheBoxAndTheIdleEventDoesNot)
{
    TScriptedBoxes Boxes;
    Boxes.Script = {{"A10", 'Y'}};
    EXPECT_EQ(Boxes.Show('A'), IDYES);
    EXPECT_GE(Boxes.Ticks, 8);
    EXPECT_EQ(Boxes.Idle, 0);
}
