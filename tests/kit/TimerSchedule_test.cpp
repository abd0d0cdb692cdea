// The timers' schedule the SDL and the page's loops run on (Windows has
// its own SetTimer): due on the system tick after their interval, at most
// once a tick, a late one once.

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/kit/TimerSchedule.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

struct TimerScheduleTest : ::testing::Test {
    THeadlessBackend Backend;
    TApplication App{Backend};
    TTimerSchedule Schedule;

    TTimer* NewTimer(unsigned Interval, int& Fired)
    {
        auto* Timer = new TTimer(&App);
        Timer->Interval = Interval;
        Timer->OnTimer = [&Fired](TObject*) { ++Fired; };
        return Timer;
    }
};

TEST_F(TimerScheduleTest, FiresOnTheTicksItIsDueAndOnlyOnce)
{
    // Interval in milliseconds, then the system ticks the loop runs at, and
    // how often the timer has fired after each.
    struct TCase {
        unsigned Interval;
        std::vector<std::int64_t> Ticks;
        std::vector<int> Fired;
    };
    const TCase Cases[] = {
        {1, {0, 1, 1, 2, 3}, {0, 1, 1, 2, 3}},   // once a tick, however short the interval
        {1, {0, 10, 10, 11}, {0, 1, 1, 2}},      // late: once, not once per tick missed
        {40, {0, 2, 3, 5, 6}, {0, 0, 1, 1, 2}},  // 40 ms is 3 ticks of 15.625 ms
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Interval);
        TTimerSchedule Fresh;
        int Fired = 0;
        TTimer* Timer = NewTimer(Case.Interval, Fired);
        for (std::size_t I = 0; I < Case.Ticks.size(); ++I) {
            Fresh.Fire(App, Case.Ticks[I]);
            EXPECT_EQ(Fired, Case.Fired[I]) << "at tick " << Case.Ticks[I];
        }
        delete Timer;
    }
}

TEST_F(TimerScheduleTest, ATimerDestroyedOrDisabledByAHandlerIsNotFired)
{
    int FiredFirst = 0, FiredSecond = 0, FiredThird = 0;
    TTimer* First = NewTimer(1, FiredFirst);
    TTimer* Second = NewTimer(1, FiredSecond);
    TTimer* Third = NewTimer(1, FiredThird);
    Schedule.Fire(App, 0);
    First->OnTimer = [&](TObject*) {
        ++FiredFirst;
        delete Second;
        Third->Enabled = false;
    };
    Schedule.Fire(App, 1);
    EXPECT_EQ(FiredFirst, 1);
    EXPECT_EQ(FiredSecond, 0);
    EXPECT_EQ(FiredThird, 0);
}

TEST_F(TimerScheduleTest, ABoxInsideAHandlerFiresTheOtherTimersMeanwhile)
{
    // As a box's loop does: the schedule is asked again inside a handler.
    int FiredOuter = 0, FiredOther = 0;
    TTimer* Outer = NewTimer(1, FiredOuter);
    NewTimer(1, FiredOther);
    Schedule.Fire(App, 0);
    bool InBox = false;
    Outer->OnTimer = [&](TObject*) {
        ++FiredOuter;
        if (InBox)
            return;
        InBox = true;
        for (std::int64_t Tick = 2; Tick <= 4; ++Tick)
            Schedule.Fire(App, Tick);
        InBox = false;
    };
    Schedule.Fire(App, 1);
    EXPECT_EQ(FiredOuter, 4);  // at 1, then at 2, 3 and 4 from inside its own handler
    EXPECT_EQ(FiredOther, 3);  // from inside only: its turn at 1 comes after, when it is not due
}

}  // namespace
