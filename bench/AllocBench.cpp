// Allocations per steady frame, nothing dragged, counted by the program's own global
// operator new (AllocationCounter). Arg 0 is "Level 1", else a generated room.
//   allocs_per_frame        mean over every frame, glow pulses of the rubbish included
//   quiet_allocs_per_frame  mean over the frames without a tween running (quiet_frames of
//                           them; none where something always animates, as on "Level 1")
//   worst_frame_allocs      the frame that allocated most
// TIDYROOM_ALLOC_TRACE=N prints a backtrace of the first N allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"

namespace {

void BM_AllocationsPerFrame(benchmark::State& state) {
    bench::BenchWorld world(static_cast<int>(state.range(0)));
    platform::Scene& scene = *world.scene;
    std::uint64_t total = 0, quietTotal = 0, worst = 0;
    std::int64_t frames = 0, quietFrames = 0;
    for (auto _ : state) {
        const bool before = scene.tweens.Count() > 0;
        std::uint64_t allocations = 0;
        {
            bench::AllocationCounter counter;
            scene.Tick(bench::kFrame);
            allocations = counter.Count();
        }
        total += allocations;
        worst = std::max(worst, allocations);
        ++frames;
        if (!before && scene.tweens.Count() == 0) {
            quietTotal += allocations;
            ++quietFrames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
    state.counters["quiet_allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietTotal) / static_cast<double>(quietFrames) : 0.0;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
}
BENCHMARK(BM_AllocationsPerFrame)->Arg(0)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
