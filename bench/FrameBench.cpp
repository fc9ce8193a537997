// Headless frames and level spawns: "Level 1" and the generated rooms of 100 and 1,000
// pieces of rubbish (bench/rooms/). Each room benchmark runs "Level 1" in turns with
// it in the same run, so its counters are ratios to a reference measured alongside:
//   median_us, p99_us     the room's frame (or spawn), median and 99th percentile
//   p99_over_median       how uneven its frames are
//   level1_us             "Level 1" measured in the same turns, median
//   over_level1           median / level1_us
//   us_per_item           (median - level1_us) / items: flat from 100 to 1,000 = linear
//   cpu_median_us, cpu_p99_us, cpu_p99_over_median   the same frames in this thread's
//                         CPU time (frames only), free of the waits for a core that a
//                         shared machine adds to the wall clock
// The reported time is the room's own, per frame or per spawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"

namespace {

using bench::BenchWorld;
using bench::kFrame;
using bench::Seconds;

// Steady frames, nothing dragged. Enough frames to hold several glow pulses of the
// rubbish, so the 99th percentile sees them as a player would.
void BM_HeadlessFrame(benchmark::State& state) {
    BenchWorld level1;
    BenchWorld room(static_cast<int>(state.range(0)));
    std::vector<double> frames, references, cpu;
    for (auto _ : state) {
        references.push_back(Seconds([&] { level1.scene->Tick(kFrame); }));
        const bench::Timing timing = bench::Time([&] { room.scene->Tick(kFrame); });
        frames.push_back(timing.wall);
        cpu.push_back(timing.cpu);
        state.SetIterationTime(timing.wall);
    }
    bench::ReportAgainstLevel1(state, frames, references);
    const double cpuMedian = bench::Percentile(cpu, 0.5) * 1e6;
    const double cpuP99 = bench::Percentile(cpu, 0.99) * 1e6;
    state.counters["cpu_median_us"] = cpuMedian;
    state.counters["cpu_p99_us"] = cpuP99;
    state.counters["cpu_p99_over_median"] = cpuP99 / cpuMedian;
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(100)->Arg(1000)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A restart: the new level is instantiated and the frame that removes the old one runs.
// Beside the room the interleaved "Level 1" spawns share its heap and pay for some of
// the room's freed memory, so "Level 1" is also measured before the room exists:
//   level1_alone_us, over_level1_alone   that reference, and the room's median over it
//   allocs_per_spawn                     the room's allocations a spawn (not timed)
void BM_LevelSpawn(benchmark::State& state) {
    BenchWorld level1;
    std::vector<double> alone;
    for (int i = 0; i < 50; ++i) alone.push_back(Seconds([&] { level1.Respawn(); }));
    BenchWorld room(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    {
        bench::AllocationCounter counter;
        room.Respawn();
        allocations = counter.Count();
    }
    std::vector<double> spawns, references;
    for (auto _ : state) {
        references.push_back(Seconds([&] { level1.Respawn(); }));
        const double seconds = Seconds([&] { room.Respawn(); });
        spawns.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportAgainstLevel1(state, spawns, references);
    const double aloneMedian = bench::Percentile(alone, 0.5) * 1e6;
    state.counters["level1_alone_us"] = aloneMedian;
    state.counters["over_level1_alone"] = state.counters["median_us"] / aloneMedian;
    state.counters["allocs_per_spawn"] = static_cast<double>(allocations);
}
BENCHMARK(BM_LevelSpawn)->Arg(0)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One glow pulse of every piece of rubbish per iteration (the tweens of
// BasketItemsOnSceenLogic), against the quiet frames between pulses of the same room.
//   glow_mean_us, glow_worst_us   frames while the pulse runs (its first and last included)
//   quiet_us                      median of the frames between pulses
//   worst_over_quiet              glow_worst_us / quiet_us
void BM_GlowFrame(benchmark::State& state) {
    BenchWorld room(static_cast<int>(state.range(0)));
    platform::Scene& scene = *room.scene;
    std::vector<double> glow, quiet;
    for (auto _ : state) {
        double sum = 0.0;
        int count = 0;
        bool seen = false;
        for (;;) {
            const bool before = scene.tweens.Count() > 0;
            const double seconds = Seconds([&] { scene.Tick(kFrame); });
            const bool pulsing = before || scene.tweens.Count() > 0;
            (pulsing ? glow : quiet).push_back(seconds);
            if (pulsing) {
                sum += seconds;
                ++count;
                seen = true;
            } else if (seen) {
                break;
            }
        }
        state.SetIterationTime(sum / count);
    }
    double worst = 0.0, total = 0.0;
    for (double g : glow) {
        worst = std::max(worst, g);
        total += g;
    }
    const double quietMedian = bench::Percentile(quiet, 0.5) * 1e6;
    state.counters["glow_mean_us"] = total / static_cast<double>(glow.size()) * 1e6;
    state.counters["glow_worst_us"] = worst * 1e6;
    state.counters["quiet_us"] = quietMedian;
    state.counters["worst_over_quiet"] = worst * 1e6 / quietMedian;
}
BENCHMARK(BM_GlowFrame)->Arg(100)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
