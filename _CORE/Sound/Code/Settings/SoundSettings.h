#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Sound {

// Settings asset of sound. The on/off switch is kept in the level progress record;
// nothing is stored under `storeKey`.
class SoundSettings final : public platform::Component {
public:
    std::string storeKey = "sound"; // reserved store key
    float soundVolume = 1.0f;       // starting sound volume, 0..1
    float musicVolume = 0.5f;       // starting music volume, 0..1

    REFLECT(SoundSettings, storeKey, soundVolume, musicVolume)
};

} // namespace CORE::Sound
