// The cost of the tick with shots in flight, and of firing, on the headless
// backend. Every allocation in the process is counted, so a tick that
// allocates shows up as allocs/iter above zero.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Unit1.h"

static std::atomic<long> Allocations{0};

// Replacing the global allocator with malloc and free is allowed; GCC cannot
// tell that the two are paired here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t Size)
{
    ++Allocations;
    if (void* P = std::malloc(Size ? Size : 1))
        return P;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace {

struct TBenchGame {
    THeadlessBackend Backend;
    TApplication App{Backend};
    TGameVars Game;
    TForm1* Form = nullptr;

    explicit TBenchGame(int Shots)
    {
        App.CreateForm(Form, Game);
        Form->Image2->Top = 1 << 30;  // the alien never reaches the player
        // Shots far below the alien's path: they climb every step and never hit or leave.
        for (int I = 0; I < Shots; ++I) {
            Form->Image2->Left = (I % 80) * 10;
            WORD Up = VK_UP;
            Form->FormKeyDown(nullptr, Up, 0);
            Game.ShotTail->Image->Top = 100000000 + 100 * I;
        }
    }
};

void ReportAllocations(benchmark::State& State, long Before)
{
    State.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(Allocations - Before), benchmark::Counter::kAvgIterations);
}

// A timer tick in which the alien and every shot step.
void BM_TickWithSteps(benchmark::State& State)
{
    TBenchGame G(static_cast<int>(State.range(0)));
    bool Done = true;
    const long Before = Allocations;
    for (auto _ : State) {
        G.Backend.Tick += 16;
        G.Form->MyIdleHandler(nullptr, Done);
    }
    ReportAllocations(State, Before);
}
BENCHMARK(BM_TickWithSteps)->Arg(0)->Arg(10)->Arg(100)->Arg(1000);

// The idle tick right after a timer tick: the clock has not moved on.
void BM_TickWithoutSteps(benchmark::State& State)
{
    TBenchGame G(static_cast<int>(State.range(0)));
    bool Done = true;
    const long Before = Allocations;
    for (auto _ : State)
        G.Form->MyIdleHandler(nullptr, Done);
    ReportAllocations(State, Before);
}
BENCHMARK(BM_TickWithoutSteps)->Arg(0)->Arg(1000);

// Firing a shot, and destroying it again so the list stays short.
void BM_FireAndClear(benchmark::State& State)
{
    TBenchGame G(0);
    const long Before = Allocations;
    for (auto _ : State) {
        WORD Up = VK_UP;
        G.Form->FormKeyDown(nullptr, Up, 0);
        ClearShots(G.Game);
    }
    ReportAllocations(State, Before);
}
BENCHMARK(BM_FireAndClear);

// A key that does nothing: the cost of the handler's tests alone.
void BM_KeyThatDoesNothing(benchmark::State& State)
{
    TBenchGame G(0);
    for (auto _ : State) {
        WORD Key = 'A';
        G.Form->FormKeyDown(nullptr, Key, 0);
    }
}
BENCHMARK(BM_KeyThatDoesNothing);

}  // namespace

BENCHMARK_MAIN();
