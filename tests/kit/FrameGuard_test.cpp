// A frame that cannot be drawn: shown in one error box, and not drawn again
// while that box is up (its loop draws on, and would only fail again behind
// it, box after box); once the box has gone the window is drawn again.

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kit/FrameGuard.h"

TEST(FrameGuard, AFailedFrameIsShownOnceAndNotDrawnAgainWhileItsBoxIsUp)
{
    THeadlessBackend Backend;
    TApplication App{Backend};
    App.Title = "Zarnok by Quillet";
    TFrameGuard Guard;
    int Painted = 0, BoxesUp = 0;
    auto Failing = [&] {
        ++Painted;
        throw Exception("Cannot draw a picture");
    };
    // The box's loop draws on while the box is up: two rounds of it.
    Backend.WhileBoxIsUp = [&](const TShownBox&) {
        if (++BoxesUp > 1)
            return;  // a box over the box: the fault, seen already
        Guard.Draw(App, Failing);
        Guard.Draw(App, Failing);
    };
    Guard.Draw(App, Failing);
    EXPECT_EQ(Painted, 1) << "drawn again while its error box was up";
    ASSERT_EQ(Backend.Boxes.size(), 1u);
    EXPECT_EQ(Backend.Boxes[0].Text, "Cannot draw a picture.");
    EXPECT_EQ(Backend.Boxes[0].Caption, "Zarnok by Quillet");
    EXPECT_EQ(Backend.Boxes[0].Flags, MB_OK | MB_ICONERROR);

    Backend.WhileBoxIsUp = nullptr;
    Guard.Draw(App, [&] { ++Painted; });
    EXPECT_EQ(Painted, 2) << "not drawn again after its error box";
}
