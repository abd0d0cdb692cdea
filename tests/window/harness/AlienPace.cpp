/*
 * Turns a run of screenshots into one horizontal speed for the alien and checks it against the
 * expected pace. MeasureAlienPace collects timed positions through the two callbacks and hands
 * them to FitPace, whose median decides whether another attempt is made. ExpectTheOriginalPace
 * then judges the last fit. The same Tolerance should go to both, since the first uses it to stop
 * and the second to pass.
 */
#include "AlienPace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <thread>

namespace {

// Four seconds hold at least one whole sweep of the full-size alien (about
// 2.8 s) or most of two; a picture every tenth of a second.
constexpr double Span = 4.0;
constexpr auto Between = std::chrono::milliseconds(100);

// Interpolates between neighbours: for 10, 20, 30, 40 and Q 0.25, At is 0.75 and the result 17.5.
// Sorted must be ascending and not empty, as size() - 1 would wrap around.
double Quantile(std::vector<double> Sorted, double Q)
{
    const double At = Q * static_cast<double>(Sorted.size() - 1);
    const auto Low = static_cast<std::size_t>(std::floor(At));
    // Keeps Q = 1, or a single value, from reading past the end.
    const std::size_t High = std::min(Low + 1, Sorted.size() - 1);
    return Sorted[Low] + (Sorted[High] - Sorted[Low]) * (At - static_cast<double>(Low));
}

}  // namespace

TPaceFit FitPace(const std::vector<TPaceSample>& Samples)
{
    TPaceFit Fit;
    std::vector<double> Paces;
    // Ordered and without duplicates, so its size counts pictures once and its ends are the
    // earliest and latest.
    std::set<std::size_t> InPairs;
    for (std::size_t I = 0; I < Samples.size(); ++I)
        for (std::size_t J = I + 1; J < Samples.size(); ++J) {
            const TPaceSample &A = Samples[I], &B = Samples[J];
            if (A.Top != B.Top || std::abs(B.Seconds - A.Seconds) < MinApart)
                continue;
            Paces.push_back(std::abs(B.Left - A.Left) / std::abs(B.Seconds - A.Seconds));
            InPairs.insert(I);
            InPairs.insert(J);
        }
    if (Paces.empty())
        return Fit;
    std::sort(Paces.begin(), Paces.end());
    Fit.PixelsPerSecond = Quantile(Paces, 0.5);
    Fit.Spread = Quantile(Paces, 0.75) - Quantile(Paces, 0.25);
    Fit.Pictures = static_cast<int>(InPairs.size());
    Fit.Pairs = static_cast<int>(Paces.size());
    // Samples come in the order they were taken.
    Fit.Span = Samples[*InPairs.rbegin()].Seconds - Samples[*InPairs.begin()].Seconds;
    return Fit;
}

std::string TPaceFit::Describe() const
{
    char Text[160];
    std::snprintf(Text, sizeof Text, "%.1f px/s from %d pictures over %.1f s (%d pairs, their middle half %.1f px/s wide)",
                  PixelsPerSecond, Pictures, Span, Pairs, Spread);
    return Text;
}

TPace MeasureAlienPace(const std::function<TShot()>& Shoot, const std::function<TBounds(const TShot&)>& Alien,
                       double Tolerance, int Attempts)
{
    TPace Pace;
    for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
        std::vector<TPaceSample> Samples;
        const TShot Start = Shoot();
        for (TShot Shot = Start;; Shot = Shoot()) {
            const double Seconds = std::chrono::duration<double>(Shot.Time - Start.Time).count();
            // The limit goes by the pictures' own times, so slow screenshots give fewer samples,
            // not a longer run.
            if (Seconds > Span)
                break;
            const TBounds Saucer = Alien(Shot);
            // One picture without the alien ends all attempts, not just this one.
            if (!Saucer.Found) {
                Pace.AlienSeen = false;
                return Pace;
            }
            Samples.push_back({Seconds, Saucer.Left, Saucer.Top});
            std::this_thread::sleep_for(Between);
        }
        Pace.Fit = FitPace(Samples);
        std::printf("pace: %s\n", Pace.Fit.Describe().c_str());
        ::testing::Test::RecordProperty("PixelsPerSecond", std::to_string(Pace.Fit.PixelsPerSecond));
        // With Tolerance 0.05 the limit is 243.2: 240 is measured again, while 300 stops here and
        // fails later as too fast.
        if (Pace.Fit.PixelsPerSecond >= OriginalPace * (1 - Tolerance))
            break;
    }
    return Pace;
}

void ExpectTheOriginalPace(const TPace& Pace, double Tolerance)
{
    ASSERT_TRUE(Pace.AlienSeen) << "a picture showed no alien";
    const double Read = Pace.Fit.PixelsPerSecond;
    EXPECT_LE(Read, OriginalPace * (1 + Tolerance)) << "faster than the original: " << Pace.Fit.Describe();
    EXPECT_GE(Read, OriginalPace * (1 - Tolerance)) << "never at the original pace; last " << Pace.Fit.Describe();
}
