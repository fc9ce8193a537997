#pragma once

#include "_CORE/Sound/Code/Types/SoundConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Sound {

// One playable sound: an audio source and the configuration it is played with.
class SoundComponent final : public platform::Component {
public:
    SoundConfig config;
    platform::Ref<platform::AudioSource> audioSource;

    REFLECT(SoundComponent, config, audioSource)
};

} // namespace CORE::Sound
