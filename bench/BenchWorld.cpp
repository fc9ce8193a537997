/*
 * Builds a running game without a window for the benchmarks and turns their timings into counters.
 * The constructor registers the types, opens the store, loads the scene and runs it for a few
 * frames; for a generated room it then swaps the level's source and restarts through the same
 * event that Respawn uses. The functions below it work on samples in seconds and report
 * microseconds.
 */
#include "bench/BenchWorld.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <time.h>

#include <benchmark/benchmark.h>

#include "Core/Registration/RegisterGameTypes.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/content/TypeRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace bench {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

BenchWorld::BenchWorld(int roomItems) {
    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    content = std::make_unique<platform::ContentLoader>(TIDYROOM_CONTENT_DIR);
    scene = std::make_unique<platform::Scene>();
    scene->System<platform::KeyValueStore>().Open(":memory:");
    content->LoadScene(*scene);
    for (int i = 0; i < 10; ++i) scene->Tick(kFrame);
    if (roomItems <= 0) return;

    // The room is read as a level file of the content folder, so its prefabs resolve
    // and load exactly as a shipped level's do.
    const std::string name = "room" + std::to_string(roomItems) + ".json";
    // The text must be registered under this path before LoadTemplate asks for the same path.
    content->SetSource("levels/" + name, ReadFile(std::string(TIDYROOM_BENCH_ROOMS_DIR) + "/" + name));
    platform::Template& room = content->LoadTemplate("levels/" + name);
    auto* level = scene->FindObjectOfType<GAME::Level::LevelFeature>();
    // Only changes what the next spawn uses; the Respawn below puts the room in the scene.
    level->currentLevelForInstance =
        platform::Ref<GAME::Level::LevelRef>(room.root()->GetComponent<GAME::Level::LevelRef>());
    Respawn();
    for (int i = 0; i < 10; ++i) scene->Tick(kFrame);
}

void BenchWorld::Respawn() {
    scene->FindObjectOfType<GAME::Level::LevelFeature>()->RestartLevelEvent.Invoke();
    scene->Tick(kFrame);
}

// The clock belongs to the calling thread, so only differences between two readings on the same
// thread mean anything.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double>& sample, double fraction) {
    if (sample.empty()) return 0.0;
    std::sort(sample.begin(), sample.end());
    // Nearest rank, counted from 1: for 50 values, 0.5 gives rank 25 (index 24) and 0.99 gives
    // ceil(49.5) = 50, the largest.
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sample.size()))) ;
    return sample[std::min(sample.size() - 1, at == 0 ? 0 : at - 1)];
}

void ReportAgainstLevel1(benchmark::State& state, std::vector<double>& room, std::vector<double>& level1) {
    const double items = static_cast<double>(state.range(0));
    const double median = Percentile(room, 0.5) * 1e6;
    const double p99 = Percentile(room, 0.99) * 1e6;
    const double reference = Percentile(level1, 0.5) * 1e6;
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["p99_over_median"] = p99 / median;
    state.counters["level1_us"] = reference;
    state.counters["over_level1"] = median / reference;
    // Left out for argument 0, which would divide by zero. A 300 us median against 100 us with 100
    // items gives 2 us each.
    if (items > 0) state.counters["us_per_item"] = (median - reference) / items;
}

} // namespace bench
