// Start-up's content: the game's scene read from the content folder into a fresh
// scene, as a run does before its first frame (the window opens meanwhile). Reported
// per load, wall and this thread's CPU time (cpu_ms: free of the waits for a core
// that a shared machine adds).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Core/Registration/RegisterGameTypes.h"
#include "bench/BenchWorld.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

void BM_ContentLoad(benchmark::State& state) {
    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    std::vector<double> cpu;
    for (auto _ : state) {
        auto scene = std::make_unique<platform::Scene>();
        scene->System<platform::KeyValueStore>().Open(":memory:");
        platform::ContentLoader content(TIDYROOM_CONTENT_DIR);
        const bench::Timing timing = bench::Time([&] { content.LoadScene(*scene); });
        state.SetIterationTime(timing.wall);
        cpu.push_back(timing.cpu);
        scene.reset(); // before the content its objects came from
    }
    state.counters["cpu_ms"] = bench::Percentile(cpu, 0.5) * 1e3;
}
BENCHMARK(BM_ContentLoad)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
