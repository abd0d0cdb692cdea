// A case that hangs fails within its program's patience, saying which case,
// where it waits and what it had started, and leaves nothing running.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "Processes.h"

TEST(CaseWatch, AHangingCaseSaysWhereItWaitsAndEndsWithNothingLeft)
{
    const auto Start = TClock::now();
    const std::string Said = Output(std::string(ZARNOK_HANGING_CASE) + " 2>&1; echo \"exit $?\"");
    EXPECT_LT(SecondsSince(Start), 60.0) << Said;
    EXPECT_NE(Said.find("Hanging.WaitsForAPipeThatNeverSpeaks still runs after 3 s: it hangs"), std::string::npos) << Said;
    // The program it started, and where the case waits, through gdb.
    EXPECT_NE(Said.find("Xvfb"), std::string::npos) << Said;
    EXPECT_NE(Said.find("in read"), std::string::npos) << Said;
    EXPECT_NE(Said.find("exit 1"), std::string::npos) << Said;
    // Its X server ended with it.
    const std::size_t Ps = Said.find("Xvfb");
    const std::size_t Line = Said.rfind('\n', Ps);
    const int Server = std::stoi(Said.substr(Line + 1));
    EXPECT_TRUE(WaitUntil([&] { return kill(Server, 0) != 0; }, Patience)) << "Xvfb " << Server << " still runs";
}
