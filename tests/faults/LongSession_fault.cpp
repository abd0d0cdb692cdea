// Five minutes of a restless player: random keys, now and then a close
// request, every box answered at random, but never the answers that end the
// game. The game must be alive at the end, and its memory flat.

#include <cstdio>
#include <random>
#include <sstream>

#include "Faults.h"

using LongSession = GameOnScreen;

TEST_F(LongSession, FiveMinutesOfRandomKeysAndAnswersLeaveItRunningInFlatMemory)
{
    const std::uint32_t Seed = 20240611;
    std::printf("long session: seed %u\n", Seed);
    RecordProperty("Seed", std::to_string(Seed));
    std::mt19937 Rng(Seed);
    auto OneIn = [&](int N) { return Rng() % static_cast<std::uint32_t>(N) == 0; };
    const char* const Keys[] = {"Left", "Right", "Up", "Control_L", "Control_R", "Down", "a", "space", "Return",
                                "Shift_L", "F1", "Tab", "Left", "Right", "Up"};

    const pid_t Pid = ProcessOf(Desktop, Main);
    ASSERT_GT(Pid, 0);
    long AtMinute[6] = {ResidentKiB(Pid), -1, -1, -1, -1, -1};
    long Presses = 0, Answers = 0, Closes = 0;
    std::string Seen;  // captions of the boxes answered, in order

    while (SecondsSince(Started) < 300) {
        const int Minute = static_cast<int>(SecondsSince(Started) / 60);
        if (AtMinute[Minute] < 0)
            AtMinute[Minute] = ResidentKiB(Pid);

        const std::vector<TWindow> Boxes = BoxesOf(Desktop, Main);
        if (!Boxes.empty()) {
            // A player reads the box for a moment, and may click the close
            // button of the window behind it meanwhile.
            const TWindow& Box = Boxes.front();
            Sleep((Rng() % 1500) / 1000.0);
            if (OneIn(3)) {
                Desktop.RequestClose(Main);
                ++Closes;
            }
            // Return says Yes and Escape No: the exit question only ever gets
            // No, and "Play again?" only Yes.
            const bool Yes = Box.Title == "Play again?" || (Box.Title != "Exit?" && OneIn(2));
            Desktop.Key(Box, Yes ? "Return" : "Escape");
            ++Answers;
            Seen += " " + Box.Title;
            ASSERT_TRUE(Desktop.WaitUntilGone(Box.Title, Patience)) << "\"" << Box.Title << "\" stayed up";
            // The end of a game is three boxes in a row: the next is read
            // before any key goes to the game.
            WaitUntil([&] { return !BoxesOf(Desktop, Main).empty(); }, 1.0);
            continue;
        }

        std::ostringstream Batch;
        for (int N = static_cast<int>(Rng() % 5); N > 0; --N, ++Presses)
            Batch << Keys[Rng() % (sizeof Keys / sizeof *Keys)] << ' ';
        bool Asked = false;
        if (OneIn(150)) {
            Batch << "Escape";
            ++Presses;
            Asked = true;
        }
        if (!Batch.str().empty())
            Desktop.Key(Main, Batch.str());
        if (OneIn(400)) {
            Desktop.RequestClose(Main);
            ++Closes;
            Asked = true;
        }
        // The exit question is read before another key: on a busy machine
        // it comes up later than the next batch, whose Return would say Yes.
        if (Asked)
            WaitUntil([&] { return !BoxesOf(Desktop, Main).empty(); }, Patience);
        Sleep(0.1);
    }
    AtMinute[5] = ResidentKiB(Pid);

    std::printf("long session: %ld presses, %ld close requests, %ld boxes answered:%s\n", Presses, Closes, Answers,
                Seen.c_str());
    std::printf("long session: resident KiB at minutes 0-5: %ld %ld %ld %ld %ld %ld\n", AtMinute[0], AtMinute[1],
                AtMinute[2], AtMinute[3], AtMinute[4], AtMinute[5]);
    RecordProperty("ResidentGrowthKiB", std::to_string(AtMinute[5] - AtMinute[1]));
    EXPECT_FALSE(Game->WaitForExit(0.1)) << "the game ended: " << Game->StandardError();
    EXPECT_GT(Answers, 0) << "no box came up: the session did not go where it should";
    EXPECT_LT(AtMinute[5] - AtMinute[1], 1024) << "KiB grown between minute 1 and minute 5";

    // An end of the game that came up at the last moment is answered first.
    for (std::vector<TWindow> Boxes; !(Boxes = BoxesOf(Desktop, Main)).empty();) {
        Desktop.Key(Boxes.front(), Boxes.front().Title == "Exit?" ? "Escape" : "Return");
        ASSERT_TRUE(Desktop.WaitUntilGone(Boxes.front().Title, Patience));
    }
    QuitWithEscapeAndYes();
}
