#pragma once

#include <vector>

#include "_CORE/Sound/Code/SoundComponent.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace CORE::Sound {

// Run-time volumes.
struct SoundData {
    float currentSoundVolume = 0.0f;                    // 0..1, scales every configured sound
    float currentMusicVolume = 0.0f;                    // set at creation; nothing reads it
    std::vector<platform::Ref<SoundComponent>> sounds;  // made empty at creation; nothing fills it

    REFLECT(SoundData, currentSoundVolume, currentMusicVolume, sounds)
};

} // namespace CORE::Sound
