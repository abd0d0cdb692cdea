/*
 * Turns pairs of screenshots into a pace in pixels per second, with the caller supplying both the
 * shooting and the finding of the alien.
 */
#include "AlienPace.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

TPace MeasureAlienPace(const std::function<TShot()>& Shoot, const std::function<TBounds(const TShot&)>& Alien,
                       double Tolerance, int Attempts)
{
    TPace Pace;
    for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
        const TShot A = Shoot();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const TShot B = Shoot();
        const TBounds From = Alien(A), To = Alien(B);
        if (!From.Found || !To.Found)
            return {false, Pace.PixelsPerSecond};
        if (From.Top != To.Top)
            continue;
        // Divided by the time between the shots themselves, as the sleep may overrun: 320 px in
        // 1.25 s is 256.
        Pace.PixelsPerSecond = std::abs(To.Left - From.Left) / std::chrono::duration<double>(B.Time - A.Time).count();
        ::testing::Test::RecordProperty("PixelsPerSecond", std::to_string(Pace.PixelsPerSecond));
        if (Pace.PixelsPerSecond >= OriginalPace * (1 - Tolerance))
            return Pace;
    }
    // Attempts used up: the last pace, too slow, or 0 if the row changed each time, with AlienSeen
    // still true.
    return Pace;
}
