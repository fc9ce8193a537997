#pragma once

#include <cstdint>

namespace platform {

// Game time of one scene, advanced by Scene::Tick. Seconds.
struct Time {
    double time = 0.0;              // time at the start of this frame (double: no drift over long runs)
    float deltaTime = 0.0f;         // length of this frame
    float fixedDeltaTime = 0.02f;   // length of one physics step
    double fixedTime = 0.0;         // time of the last physics step
    std::int64_t frameCount = 0;    // frames begun so far
    // Wall clock, for the frame-rate display: the real time between the starts of the
    // last two frames, and how much of the last frame went to everything but drawing.
    double realDeltaTime = 0.0;
    double logicRealTime = 0.0;
};

} // namespace platform
