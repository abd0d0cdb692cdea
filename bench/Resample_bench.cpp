// What one frame's resampling costs at each scale: the area the alien leaves
// and enters in a step (its 130 x 32 pixels and the 4 it moved), shown at
// the screen's scale, as the painters do 64 times a second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/kit/Resampler.h"

static void BM_AlienStepAtScale(benchmark::State& State)
{
    const double Scale = State.range(0) / 100.0;
    const int Width = 856, Height = 574;
    std::vector<std::uint32_t> Game(static_cast<std::size_t>(Width) * Height);
    for (std::size_t I = 0; I < Game.size(); ++I)
        Game[I] = I % 7 == 0 ? 0x0000FFu : 0xF0F0F0u;
    TResampler Resampler(Width, Height, Scale);
    std::vector<std::uint32_t> Screen(static_cast<std::size_t>(Resampler.Width()) * Resampler.Height());
    const TArea Shown = Resampler.Covering(TArea{400, 0, 134, 32});
    for (auto _ : State) {
        Resampler.Resample(Game.data(), Width * 4, Screen.data(), Resampler.Width() * 4, Shown);
        benchmark::DoNotOptimize(Screen.data());
    }
    State.counters["pixels"] = static_cast<double>(Shown.Width) * Shown.Height;
}
BENCHMARK(BM_AlienStepAtScale)->Arg(125)->Arg(150)->Arg(175)->Arg(200)->Arg(300);

BENCHMARK_MAIN();
