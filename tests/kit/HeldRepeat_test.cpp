// A held key's repeats on a scripted clock: the first at the delay, then one
// at every interval, one only when the loop comes late, none once stopped.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kit/HeldRepeat.h"

namespace {

enum class TDo { Press, Release, Repeats, Waits, NextIn };

// At AtMs: press (the delay 500, the interval 33) or release; ask whether a
// repeat is due (Repeats: one is; Waits: none is); or ask how long until the
// next (NextIn Ms, -1 for none).
struct TStep {
    TDo Do;
    std::int64_t AtMs;
    int Ms = 0;
};

struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
};

constexpr std::int64_t PastTwoTo32 = std::int64_t{1} << 32;

}  // namespace

TEST(HeldRepeat, FirstAtTheDelayThenAtTheIntervalOnceWhenLateNoneWhenLetGo)
{
    const TCase Cases[] = {
        {"the first repeat at the delay",
         {{TDo::Press, 1000}, {TDo::NextIn, 1000, 500}, {TDo::Waits, 1499}, {TDo::NextIn, 1499, 1},
          {TDo::Repeats, 1500}, {TDo::Waits, 1500}, {TDo::NextIn, 1500, 33}}},
        {"then one at every interval, each given once",
         {{TDo::Press, 0}, {TDo::Repeats, 500}, {TDo::Waits, 532}, {TDo::Repeats, 533}, {TDo::Waits, 533},
          {TDo::Repeats, 566}, {TDo::Repeats, 599}}},
        {"late by less than an interval, the pace holds",
         {{TDo::Press, 0}, {TDo::Repeats, 510}, {TDo::NextIn, 510, 23}, {TDo::Repeats, 533}}},
        {"late by many intervals, one repeat and the next an interval from then",
         {{TDo::Press, 0}, {TDo::Repeats, 500}, {TDo::Repeats, 700}, {TDo::Waits, 700}, {TDo::NextIn, 700, 33},
          {TDo::Waits, 732}, {TDo::Repeats, 733}}},
        {"let go, no more",
         {{TDo::Press, 0}, {TDo::Repeats, 500}, {TDo::Release, 510}, {TDo::Waits, 10000},
          {TDo::NextIn, 10000, -1}}},
        {"let go before the first, none at all",
         {{TDo::Press, 0}, {TDo::Release, 499}, {TDo::Waits, 500}, {TDo::NextIn, 500, -1}}},
        {"never pressed", {{TDo::Waits, 0}, {TDo::Waits, 100000}, {TDo::NextIn, 100000, -1}}},
        {"pressed again, from the new press",
         {{TDo::Press, 0}, {TDo::Repeats, 500}, {TDo::Press, 600}, {TDo::Waits, 1099}, {TDo::Repeats, 1100}}},
        {"past 2^32 ms, as a long-running clock is",
         {{TDo::Press, PastTwoTo32 - 100}, {TDo::NextIn, PastTwoTo32 - 100, 500}, {TDo::Waits, PastTwoTo32 + 399},
          {TDo::Repeats, PastTwoTo32 + 400}, {TDo::Repeats, PastTwoTo32 + 433}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        THeldRepeat Repeat;
        for (const TStep& Step : Case.Steps) {
            SCOPED_TRACE("at " + std::to_string(Step.AtMs) + " ms");
            switch (Step.Do) {
            case TDo::Press: Repeat.Start(Step.AtMs, 500, 33); break;
            case TDo::Release: Repeat.Stop(); break;
            case TDo::Repeats: EXPECT_TRUE(Repeat.Due(Step.AtMs)); break;
            case TDo::Waits: EXPECT_FALSE(Repeat.Due(Step.AtMs)); break;
            case TDo::NextIn: EXPECT_EQ(Repeat.MsToNext(Step.AtMs), Step.Ms); break;
            }
        }
    }
}
