// A round of the backends' message loops: its steps in order, no idle event
// in a box's loop, and nothing more once the loop has ended at a step (the
// game terminated, or the box was answered): no timer fires, no frame is
// drawn after it.

#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kit/BoxState.h"
#include "platform/kit/LoopRound.h"
#include "platform/kit/TimerSchedule.h"

namespace {

// The backend's steps, written down as they come. At the step named in
// EndIn the loop ends: the box is answered, or the game ends when there is
// no box.
class TRecordingSteps : public TLoopSteps {
public:
    TRecordingSteps(TApplication& App, TBoxState* Box) : FApp(App), FBox(Box) {}

    std::string Log;
    std::string EndIn;

    void Step(const std::string& Name)
    {
        Log += (Log.empty() ? "" : " ") + Name;
        if (Name != EndIn)
            return;
        if (FBox != nullptr)
            FBox->Key(TBoxKey::Return, false);
        else
            FApp.Terminate();
    }

    void DeliverEvents(const TLoop&) override { Step("deliver"); }
    std::int64_t SystemTicks() const override { return FTicks++; }
    void Draw(TApplication&) override { Step("draw"); }
    void Wait(TApplication&) override { Step("wait"); }

private:
    TApplication& FApp;
    TBoxState* FBox;
    mutable std::int64_t FTicks = 0;
};

}  // namespace

TEST(LoopRound, RunsItsStepsInOrderAndNoneAfterTheLoopHasEnded)
{
    struct TCase {
        bool InBox;
        const char* EndIn;  // the step at which the game ends, or the box is answered
        const char* Steps;
    };
    const TCase Cases[] = {
        {false, "", "deliver timer idle draw wait"},
        {false, "deliver", "deliver"},
        {false, "timer", "deliver timer"},
        {false, "idle", "deliver timer idle"},
        {false, "draw", "deliver timer idle draw"},
        {true, "", "deliver timer draw wait"},
        {true, "deliver", "deliver"},
        {true, "timer", "deliver timer"},
        {true, "draw", "deliver timer draw"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.InBox ? "a box's loop" : "the main loop") + ", ending in " + C.EndIn);
        THeadlessBackend Backend;
        TApplication App{Backend};
        TBoxState Box(ButtonsOf(MB_OK));
        TRecordingSteps Steps(App, C.InBox ? &Box : nullptr);
        TTimerSchedule Timers;
        auto* Timer = new TTimer(&App);
        Timer->Interval = 1;
        Timer->OnTimer = [&](TObject*) { Steps.Step("timer"); };
        App.OnIdle = [&](TObject*, bool&) { Steps.Step("idle"); };
        const TLoop Loop{App, C.InBox ? &Box : nullptr};
        RunLoopRound(Loop, Timers, Steps);  // the timer's first tick: not yet due
        Steps.Log.clear();
        Steps.EndIn = C.EndIn;
        RunLoopRound(Loop, Timers, Steps);
        EXPECT_EQ(Steps.Log, C.Steps);
    }
}
