#include "CaseWatch.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "Processes.h"

namespace {

// Runs Command with its output in the test's; a program that has ended
// meanwhile leaves ps with status 1, which is said, not hidden.
void Say(const std::string& Command)
{
    std::fflush(stdout);
    if (const int Status = std::system((Command + " 2>&1").c_str()); Status != 0)
        std::printf("(status %d from: %s)\n", WEXITSTATUS(Status), Command.c_str());
    std::fflush(stdout);
}

// What the watch knows of the case that runs. It lives as long as the
// process: the watch's thread may wait on it while the program ends.
struct TWatched {
    int Seconds = 0;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::string Case;  // empty between cases
    std::chrono::steady_clock::time_point Deadline;
};

[[noreturn]] void Report(const std::string& Case, int Seconds)
{
    const std::string Self = std::to_string(getpid());
    std::printf("\n%s still runs after %d s: it hangs. Where it waits:\n", Case.c_str(), Seconds);
    // gdb, a child of this program, may read its parent's stacks.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    const std::string Stacks = "timeout 60 gdb -batch -nx -ex 'thread apply all bt' -p ";
    Say("command -v gdb >/dev/null && " + Stacks + Self + " || echo 'no gdb here to read the stacks'");
    for (const pid_t Child : ChildrenOf(getpid())) {
        const std::string Pid = std::to_string(Child);
        std::printf("\nA program it started:\n");
        Say("ps -o pid,stat,wchan:32,etime,args -p " + Pid);
        Say("command -v gdb >/dev/null && " + Stacks + Pid);
    }
    std::printf("\n%s: stopped by the case watch after %d s\n", Case.c_str(), Seconds);
    std::fflush(stdout);
    std::_Exit(1);
}

void Watch(TWatched& W)
{
    std::unique_lock<std::mutex> Lock(W.Mutex);
    for (;;) {
        if (W.Case.empty()) {
            W.Changed.wait(Lock);
            continue;
        }
        const std::string Case = W.Case;
        if (!W.Changed.wait_until(Lock, W.Deadline, [&] { return W.Case != Case; }))
            Report(Case, W.Seconds);
    }
}

class TCaseWatch : public ::testing::EmptyTestEventListener {
public:
    explicit TCaseWatch(TWatched& W) : FWatched(W) {}

    void OnTestStart(const ::testing::TestInfo& Info) override
    {
        std::lock_guard<std::mutex> Lock(FWatched.Mutex);
        FWatched.Case = std::string(Info.test_suite_name()) + "." + Info.name();
        FWatched.Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(FWatched.Seconds);
        FWatched.Changed.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> Lock(FWatched.Mutex);
        FWatched.Case.clear();
        FWatched.Changed.notify_all();
    }

private:
    TWatched& FWatched;
};

TWatched* Watched = nullptr;

}  // namespace

bool WatchTheCases(int Seconds)
{
    Watched = new TWatched;
    Watched->Seconds = Seconds;
    std::thread([] { Watch(*Watched); }).detach();
    // gtest owns and deletes its listeners.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCaseWatch(*Watched));
    return true;
}
