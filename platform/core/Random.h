#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seedable random numbers; one per scene, so a seed replays a run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_engine); }
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_engine);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

} // namespace platform
