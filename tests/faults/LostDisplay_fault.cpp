// The display server dies under the game, while it plays or while its exit
// question is up: the game must fail loudly and soon, and leave nothing behind.
// Nor may the tests' desktop, when it fails to come up.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "Faults.h"

namespace {

struct TLossCase {
    const char* Name;
    bool WhileAsking;
};

void PrintTo(const TLossCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ALostDisplay : public ::testing::TestWithParam<TLossCase> {
protected:
    // Orphans of the game come to the test, so that none can slip away unseen.
    void SetUp() override { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    void TearDown() override { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    // The window titled Title once it is mapped: "xwininfo: Window id: 0x200002 "Score: 0"".
    unsigned long WaitForWindow(const TBareServer& Server, const std::string& Title, double Seconds)
    {
        unsigned long Id = 0;
        WaitUntil(
            [&] {
                const std::string Info = Server.Run("xwininfo -name '" + Title + "'");
                const std::size_t At = Info.find("Window id: ");
                if (At == std::string::npos || Info.find("IsViewable") == std::string::npos)
                    return false;
                Id = std::strtoul(Info.c_str() + At + 11, nullptr, 16);
                return true;
            },
            Seconds);
        return Id;
    }
};

}  // namespace

TEST_P(ALostDisplay, EndsTheGameWithAFailureAndLeavesNoProcess)
{
    TBareServer Server;
    TGameProcess Game({{"DISPLAY", Server.Name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}, {"LC_ALL", "C"},
                       {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}});
    const unsigned long Main = WaitForWindow(Server, "Score: 0", Patience);
    ASSERT_NE(Main, 0u) << Game.StandardError();
    const std::string Id = std::to_string(Main);
    const pid_t GamePid = std::atoi(Server.Run("xprop -id " + Id + " _NET_WM_PID | cut -d= -f2").c_str());
    ASSERT_GT(GamePid, 0);
    if (GetParam().WhileAsking) {
        Server.Run("xdotool key --window " + Id + " Escape");
        ASSERT_NE(WaitForWindow(Server, "Exit?", Patience), 0u);
    }

    const auto Killed = TClock::now();
    Server.Kill();
    const auto Ended = Game.WaitForExit(Patience);
    ASSERT_TRUE(Ended) << "still running " << Patience << " s after the display went";
    std::printf("lost display %s: ended with status %d after %.2f s\n", GetParam().Name, *Ended, SecondsSince(Killed));
    EXPECT_NE(*Ended, 0) << "a game that lost its display reported success";

    // Whatever the game left running came to us: nothing may run on.
    EXPECT_TRUE(WaitUntil(
        [&] {
            bool Any = false;
            for (pid_t Child : ChildrenOf(getpid())) {
                if (Running(Child))
                    Any = true;
                else
                    waitpid(Child, nullptr, WNOHANG);
            }
            return !Any;
        },
        Patience))
        << "a process of the game outlived it";
    for (pid_t Child : ChildrenOf(getpid())) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ALostDisplay,
                         ::testing::Values(TLossCase{"WhilePlaying", false}, TLossCase{"WhileAsking", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A desktop whose window manager fails gives up, and stops the X server and
// the session bus it had started.
TEST(ADesktopThatFailsToComeUp, LeavesNothingRunning)
{
    char Bin[] = "/tmp/zarnok-failing-manager-XXXXXX";
    ASSERT_NE(mkdtemp(Bin), nullptr);
    const std::string Manager = std::string(Bin) + "/openbox";
    std::ofstream(Manager) << "#!/bin/sh\nexit 1\n";
    chmod(Manager.c_str(), 0755);
    const std::string Path = std::getenv("PATH");
    setenv("PATH", (std::string(Bin) + ":" + Path).c_str(), 1);
    const auto Started = TClock::now();
    EXPECT_THROW(TDesktop Desktop(TManager::Openbox), std::runtime_error);
    std::printf("a desktop whose manager failed gave up after %.1f s\n", SecondsSince(Started));
    setenv("PATH", Path.c_str(), 1);
    unlink(Manager.c_str());
    rmdir(Bin);
    std::string Left;
    for (pid_t Child : ChildrenOf(getpid()))
        Left += " " + std::to_string(Child);
    EXPECT_EQ(Left, "") << "still running";
}
