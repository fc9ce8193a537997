#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Sound {

class SoundFeature;

// Sets the run-time volumes from the settings at creation. The sound switch itself is
// kept in the level progress record, so nothing is read or written under the settings' key.
class StoreSoundLogic final : public platform::Component {
public:
    // The shape a stored sound record would have; nothing stores it.
    struct SoundData {
        float soundVolume = 1.0f;
        float musicVolume = 0.5f;
        REFLECT(SoundData, soundVolume, musicVolume)
    };

    void OnCreate() override;
    void InitDefaultSettings();

    REFLECT(StoreSoundLogic)

private:
    SoundFeature* _feature = nullptr;
};

} // namespace CORE::Sound
