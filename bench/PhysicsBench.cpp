// The physics world of a still room: one physics step, and one ray cast of the kind a
// drag makes every frame. Each room runs in turns with "Level 1" in the same run:
//   median_us     the room's step (or ray cast), median
//   level1_us     "Level 1" measured in the same turns, median
//   over_level1   median / level1_us
//   us_per_item   (median - level1_us) / items: flat from 100 to 1,000 = linear
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchWorld.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using bench::BenchWorld;
using bench::Seconds;

constexpr float kStep = 0.02f; // s: the scene's fixed physics step

void BM_PhysicsStep(benchmark::State& state) {
    BenchWorld level1;
    BenchWorld room(static_cast<int>(state.range(0)));
    auto& level1Physics = level1.scene->System<platform::PhysicsWorld>();
    auto& roomPhysics = room.scene->System<platform::PhysicsWorld>();
    std::vector<double> steps, references;
    for (auto _ : state) {
        references.push_back(Seconds([&] { level1Physics.StepPhysics(kStep); }));
        const double seconds = Seconds([&] { roomPhysics.StepPhysics(kStep); });
        steps.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportAgainstLevel1(state, steps, references);
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Arg(1000)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Straight down onto the middle of the floor, as a dragged item looks for its place.
void BM_RayCast(benchmark::State& state) {
    BenchWorld level1;
    BenchWorld room(static_cast<int>(state.range(0)));
    const auto cast = [](platform::Scene& scene) {
        platform::RaycastHit hit;
        benchmark::DoNotOptimize(platform::Physics::Raycast(scene, {0.3f, 20.0f, 0.2f}, {0, -1, 0}, 100.0f,
                                                            platform::LayerMask::Everything(), hit));
    };
    std::vector<double> casts, references;
    for (auto _ : state) {
        references.push_back(Seconds([&] { cast(*level1.scene); }));
        const double seconds = Seconds([&] { cast(*room.scene); });
        casts.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportAgainstLevel1(state, casts, references);
}
BENCHMARK(BM_RayCast)->Arg(0)->Arg(100)->Arg(1000)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
