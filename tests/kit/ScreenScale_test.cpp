// The scale a window is shown at where the screen is too small for the one
// the desktop asks.

#include <gtest/gtest.h>

#include "platform/kit/ScreenScale.h"

struct TFitCase {
    double Asked;
    int AreaWidth, AreaHeight;
    double Shown;
};

class FittingScaleOf : public ::testing::TestWithParam<TFitCase> {};

// The window with its frame at 1: 862 x 599.
TEST_P(FittingScaleOf, TheLargestQuarterStepThatFitsTheWorkArea)
{
    const TFitCase Case = GetParam();
    EXPECT_EQ(FittingScale(Case.Asked, 862, 599, Case.AreaWidth, Case.AreaHeight), Case.Shown)
        << Case.Asked << " in " << Case.AreaWidth << " x " << Case.AreaHeight;
}

INSTANTIATE_TEST_SUITE_P(Kit, FittingScaleOf,
                         ::testing::Values(TFitCase{1, 1920, 1050, 1}, TFitCase{1.5, 1920, 1050, 1.5},
                                           TFitCase{1.75, 1920, 1050, 1.75},
                                           TFitCase{2, 1920, 1050, 1.75},   // 1198 rows asked of 1050
                                           TFitCase{3, 2560, 1560, 2.5},    // 2586 x 1797 does not fit
                                           TFitCase{1.3, 1100, 800, 1.25},  // not a quarter, and too large
                                           TFitCase{100.0 / 96, 1920, 1050, 100.0 / 96},
                                           TFitCase{2, 800, 600, 1},        // too small for the game itself
                                           TFitCase{0.75, 1920, 1050, 1}));
