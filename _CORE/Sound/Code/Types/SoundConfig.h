#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace CORE::Sound {

// How one sound is played.
struct SoundConfig {
    platform::Ref<platform::AudioClip> clip;
    float volume = 1.0f;         // 0..1, multiplied by the current sound volume
    float pitch = 1.0f;          // -2..2, base pitch
    float randomPitchMin = 0.0f; // -1..1, lowest offset added to pitch
    float randomPitchMax = 0.0f; // -1..1, highest offset added to pitch
    bool loop = false;

    REFLECT(SoundConfig, clip, volume, pitch, randomPitchMin, randomPitchMax, loop)
};

} // namespace CORE::Sound
