#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// The playing position of one voice kept by counting time: the whole of the simulated
// device, and the stand-in for a clip that the OpenAL device could not load.
struct VoiceClock {
    float length = 0.0f;   // seconds
    float position = 0.0f; // seconds into the clip; 0 once ended
    bool ended = false;

    VoiceClock() = default;
    VoiceClock(float clipLength, float startTime)
        : length(std::max(clipLength, 0.0f)), position(std::clamp(startTime, 0.0f, length)) {}

    void Advance(float dt, float pitch, bool loop) {
        if (ended) return;
        position += dt * std::fabs(pitch);
        if (position < length) return;
        if (loop) {
            // An empty looping clip plays nothing forever rather than ending.
            position = length > 0.0f ? std::fmod(position, length) : 0.0f;
        } else {
            ended = true;
            position = 0.0f;
        }
    }
};

} // namespace platform
