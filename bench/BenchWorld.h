#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/core/Scene.h"

namespace benchmark { class State; }

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

// The game on an in-memory store, started and past its first frames, with "Level 1"
// live, or, given a room size, one of the generated rooms under bench/rooms/ spawned
// through the game's own level spawn.
struct BenchWorld {
    std::unique_ptr<platform::ContentLoader> content;
    std::unique_ptr<platform::Scene> scene;

    explicit BenchWorld(int roomItems = 0);
    ~BenchWorld() { scene.reset(); } // before the content its objects came from

    // Restarts the live level and runs the frame that carries out the old one's removal.
    void Respawn();
};

// Wall-clock seconds of one call.
template <typename Fn> double Seconds(Fn&& fn);

// Wall-clock and this thread's CPU seconds of one call. On a shared machine the CPU
// time leaves out the time the thread waited for a core, which wall-clock spikes are
// mostly made of.
struct Timing {
    double wall = 0.0;
    double cpu = 0.0;
};
template <typename Fn> Timing Time(Fn&& fn);
double ThreadCpuSeconds();

// Order statistics of a sample of frame times; sorts the sample.
double Percentile(std::vector<double>& sample, double fraction);

// The room's times against "Level 1"'s of the same run, as the benchmark's counters:
// medians and 99th percentile in microseconds, the ratio, and the cost of one item
// beyond Level 1 (the benchmark's argument is the room's item count). Sorts both.
void ReportAgainstLevel1(benchmark::State& state, std::vector<double>& room, std::vector<double>& level1);

} // namespace bench

#include <chrono>

template <typename Fn> double bench::Seconds(Fn&& fn) {
    const auto begun = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

template <typename Fn> bench::Timing bench::Time(Fn&& fn) {
    const double cpuBegun = ThreadCpuSeconds();
    const auto begun = std::chrono::steady_clock::now();
    fn();
    const auto ended = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(ended - begun).count(), ThreadCpuSeconds() - cpuBegun};
}
