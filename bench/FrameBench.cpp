// Headless frame cost with "Level 1" live, and the cost of a level spawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "Core/Registration/RegisterGameTypes.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game on an in-memory store, started and past its first frames.
struct World {
    std::unique_ptr<platform::ContentLoader> content;
    std::unique_ptr<platform::Scene> scene;

    World() {
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
        content = std::make_unique<platform::ContentLoader>(TIDYROOM_CONTENT_DIR);
        scene = std::make_unique<platform::Scene>();
        scene->System<platform::KeyValueStore>().Open(":memory:");
        content->LoadScene(*scene);
        for (int i = 0; i < 10; ++i) scene->Tick(kFrame);
    }
    ~World() { scene.reset(); } // before the content its objects came from
};

void BM_HeadlessFrameLevel1(benchmark::State& state) {
    World world;
    for (auto _ : state) world.scene->Tick(kFrame);
    state.SetLabel("us per frame");
}
BENCHMARK(BM_HeadlessFrameLevel1)->Unit(benchmark::kMicrosecond);

void BM_LevelSpawn(benchmark::State& state) {
    World world;
    auto* level = world.scene->FindObjectOfType<GAME::Level::LevelFeature>();
    for (auto _ : state) {
        level->RestartLevelEvent.Invoke();
        world.scene->Tick(kFrame); // the replaced level is removed at the frame's end
    }
}
BENCHMARK(BM_LevelSpawn)->Unit(benchmark::kMicrosecond);

} // namespace
