#include "Termination.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/kit/StandardError.h"

namespace {

std::atomic<bool> GRequested{false};
std::atomic<bool> GFailing{false};
std::mutex GWakerLock;
void (*GWaker)() = nullptr;
// What Block blocked, and whether its waiting thread has started: both
// only touched by the main thread.
sigset_t GBlocked;
bool GWatching = false;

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
    // The main thread ends the game in a few milliseconds; should it be stuck,
    // the game still ends well within a second, with the status it would
    // have had.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    _exit(GFailing ? 1 : 0);
}

bool Ignored(int Signal)
{
    struct sigaction Current {};
    return sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler == SIG_IGN;
}

}  // namespace

namespace Termination {

void Block()
{
    sigemptyset(&GBlocked);
    sigaddset(&GBlocked, SIGTERM);
    if (!Ignored(SIGINT))
        sigaddset(&GBlocked, SIGINT);
    if (Ignored(SIGTERM))
        sigdelset(&GBlocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &GBlocked, nullptr);  // nothing, when both are ignored
}

void Watch()
{
    if (GWatching || (!sigismember(&GBlocked, SIGTERM) && !sigismember(&GBlocked, SIGINT)))
        return;
    GWatching = true;
    std::thread(Wait, GBlocked).detach();
}

bool Requested()
{
    return GRequested;
}

void Failing()
{
    GFailing = true;
}

void SetWaker(void (*Waker)())
{
    std::lock_guard<std::mutex> Lock(GWakerLock);
    GWaker = Waker;
}

void WakeSdlLoop()
{
    SDL_Event Quit{};
    Quit.type = SDL_QUIT;
    SDL_PushEvent(&Quit);
}

void EndForFailedBox(const std::exception& E)
{
    Failing();
    BoxFailed(E);
}

}  // namespace Termination
