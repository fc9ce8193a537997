// Allocations per steady frame, nothing dragged, counted by the program's own global
// operator new (AllocationCounter). Arg 0 is "Level 1", else a generated room.
//
// The world first plays kWarmUpFrames (40 s of game time: every periodic thing of the
// level, the rubbish's glow pulse, a sound, the guide's tweens, the 30 s autosave, has
// started at least once, so kept buffers and recycled blocks have their size), then
// kFrames (2 minutes) are counted one by one:
//   allocs_per_frame        mean over the counted frames, glow pulses included
//   worst_frame_allocs      the counted frame that allocated most: 0 is zero, not a mean
//   allocating_frames       how many counted frames allocated at all
//   quiet_allocs_per_frame  mean over the frames without a tween running (quiet_frames of
//                           them; none where something always animates, as on "Level 1")
//   warmup_allocs           what the warm-up allocated, first uses included
//   log_lines               lines the stand-in for the game's log sink heard while counted
// TIDYROOM_ALLOC_TRACE=N prints a backtrace of the first N allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"
#include "platform/core/Log.h"

namespace {

constexpr int kWarmUpFrames = 40 * 60;
constexpr int kFrames = 120 * 60;

void BM_AllocationsPerFrame(benchmark::State& state) {
    // A game always has a log sink (console and files), and sounds and saves send lines
    // in steady play: one stands in for it, formatting each line as the console does.
    std::uint64_t lines = 0;
    char text[256];
    const int sink = platform::Log::AddSink([&lines, &text](platform::LogLevel, std::string_view line) {
        ++lines;
        std::snprintf(text, sizeof text, "%9.3f] %.*s", 0.0, static_cast<int>(line.size()), line.data());
    });
    bench::BenchWorld world(static_cast<int>(state.range(0)));
    platform::Scene& scene = *world.scene;
    const std::uint64_t warmUpBegun = bench::AllocationCounter::Total();
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Tick(bench::kFrame);
    const std::uint64_t warmUp = bench::AllocationCounter::Total() - warmUpBegun;
    std::uint64_t total = 0, quietTotal = 0, worst = 0;
    std::int64_t frames = 0, quietFrames = 0, allocating = 0;
    const std::uint64_t linesBefore = lines;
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
        allocating += allocations > 0;
        ++frames;
        if (!before && scene.tweens.Count() == 0) {
            quietTotal += allocations;
            ++quietFrames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["allocating_frames"] = static_cast<double>(allocating);
    state.counters["quiet_allocs_per_frame"] =
        quietFrames ? static_cast<double>(quietTotal) / static_cast<double>(quietFrames) : 0.0;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["warmup_allocs"] = static_cast<double>(warmUp);
    state.counters["log_lines"] = static_cast<double>(lines - linesBefore);
    platform::Log::RemoveSink(sink);
}
BENCHMARK(BM_AllocationsPerFrame)->Arg(0)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace
