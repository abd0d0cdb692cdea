#include "Termination.h"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

std::atomic<bool> GRequested{false};
std::mutex GWakerLock;
void (*GWaker)() = nullptr;

// A message box is a process of its own (SDL forks it on X11, zenity on
// Wayland). It inherits our blocked signals, so only SIGKILL ends it, and it
// must go, or its window would stay on screen after we have gone.
void KillChildren()
{
    const pid_t Self = getpid();
    DIR* Proc = opendir("/proc");
    if (Proc == nullptr)
        return;
    while (dirent* Entry = readdir(Proc)) {
        char* End = nullptr;
        const long Pid = std::strtol(Entry->d_name, &End, 10);
        if (Pid <= 0 || *End != '\0')
            continue;
        char Path[64];
        std::snprintf(Path, sizeof Path, "/proc/%ld/stat", Pid);
        FILE* F = std::fopen(Path, "r");
        if (F == nullptr)
            continue;
        char Buffer[512];
        const std::size_t N = std::fread(Buffer, 1, sizeof Buffer - 1, F);
        std::fclose(F);
        Buffer[N] = '\0';
        // "pid (name) state ppid ...": the name may hold anything but ") ".
        const char* AfterName = nullptr;
        for (const char* P = Buffer; *P != '\0'; ++P)
            if (*P == ')')
                AfterName = P;
        char State = 0;
        long Parent = 0;
        if (AfterName != nullptr && std::sscanf(AfterName + 1, " %c %ld", &State, &Parent) == 2 && Parent == Self)
            kill(static_cast<pid_t>(Pid), SIGKILL);
    }
    closedir(Proc);
}

void Wait(sigset_t Signals)
{
    int Signal = 0;
    while (sigwait(&Signals, &Signal) != 0) {
    }
    GRequested = true;
    {
        std::lock_guard<std::mutex> Lock(GWakerLock);
        if (GWaker != nullptr)
            GWaker();
    }
    KillChildren();
    // The main thread ends the game in a few milliseconds; should it be stuck,
    // the game still ends well within a second. A box forked meanwhile goes too.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    KillChildren();
    _exit(0);
}

bool Ignored(int Signal)
{
    struct sigaction Current {};
    return sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN;
}

}  // namespace

namespace Termination {

void Start()
{
    sigset_t Signals;
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGTERM);
    if (!Ignored(SIGINT))
        sigaddset(&Signals, SIGINT);
    if (Ignored(SIGTERM))
        sigdelset(&Signals, SIGTERM);
    if (!sigismember(&Signals, SIGTERM) && !sigismember(&Signals, SIGINT))
        return;
    pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
    std::thread(Wait, Signals).detach();
}

bool Requested()
{
    return GRequested;
}

void SetWaker(void (*Waker)())
{
    std::lock_guard<std::mutex> Lock(GWakerLock);
    GWaker = Waker;
}

}  // namespace Termination
