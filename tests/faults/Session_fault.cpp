// One short session of the real game: it starts, takes keys, hits the alien,
// and ends by Escape and Return. Built twice: against the game as built (in
// the sanitizer build, under AddressSanitizer and UBSan), and against the game
// under valgrind's memcheck. Any report of either fails it.

#include <fstream>
#include <sstream>

#include "Faults.h"

#ifndef ZARNOK_SLOWDOWN
#define ZARNOK_SLOWDOWN 1  // how much longer everything may take
#endif

namespace {

const double Slow = ZARNOK_SLOWDOWN;

}  // namespace

TEST(Session, StartKeysAHitEscapeAndReturnEndItCleanly)
{
    TDesktop Desktop;
    // Leaks inside the system's libraries (the D-Bus connection SDL opens)
    // are theirs to answer for, not the game's.
    TGameProcess Game(With(Desktop, {{"LSAN_OPTIONS", "suppressions=" ZARNOK_LSAN_SUPPRESSIONS},
                                     {"UBSAN_OPTIONS", "print_stacktrace=1"}}));
    const auto Main = Desktop.WaitForWindow("Score: 0", Patience * Slow);
    ASSERT_TRUE(Main) << Game.StandardError();
    const pid_t Pid = ProcessOf(Desktop, *Main);

    TAlienWatch Watch(Desktop.Name(), *Main);
    Desktop.MovePointerInto(*Main);
    Desktop.Key(*Main, "Right Down a space Left Control_L");
    // Up held: the shots rise in a column at the left edge, which the alien
    // runs into on its way back.
    Desktop.KeyDown("Up");
    const bool Hit = WaitUntil(
        [&] {
            const TAlienSeen Seen = Watch.Look();
            return Seen.Found && Seen.Width < 110;
        },
        20.0 * Slow);
    Desktop.KeyUp("Up");
    EXPECT_TRUE(Hit) << "the alien was not hit";

    Desktop.Key(*Main, "Escape");
    const auto Box = Desktop.WaitForWindow("Exit?", Patience * Slow);
    ASSERT_TRUE(Box) << Game.StandardError();
    Desktop.Key(*Box, "Return");
    const auto Ended = Game.WaitForExit(Patience * Slow);
    ASSERT_TRUE(Ended) << "still running after Yes";
    const std::string Errors = Game.StandardError();
    EXPECT_EQ(*Ended, 0) << Errors;
    for (const char* Report : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error"})
        EXPECT_EQ(Errors.find(Report), std::string::npos) << Errors;

#ifdef ZARNOK_MEMCHECK_LOGS
    std::ifstream In(std::string(ZARNOK_MEMCHECK_LOGS) + "/memcheck." + std::to_string(Pid) + ".log");
    std::stringstream Log;
    Log << In.rdbuf();
    ASSERT_FALSE(Log.str().empty()) << "no memcheck log for process " << Pid;
    // Definite leaks count among the errors; the ones suppressed are the system's.
    EXPECT_NE(Log.str().find("ERROR SUMMARY: 0 errors"), std::string::npos) << Log.str();
    std::string Line;
    while (std::getline(Log, Line))
        if (Line.find("ERROR SUMMARY") != std::string::npos || Line.find("definitely lost:") != std::string::npos)
            std::printf("memcheck:%s\n", Line.substr(Line.find(' ')).c_str());
#else
    (void)Pid;
#endif
}
