#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace CORE::Sound {

class SoundComponent;
class SoundFeature;

// Plays configured sounds on request. Its handlers stay for the whole run.
class SoundsLogic final : public platform::Component {
public:
    void OnCreate() override;

    void ChangeSoundVolumeValue(float value);
    void PlaySound(platform::Ref<SoundComponent> sound);
    void PlaySoundLoop(platform::Ref<SoundComponent> sound);
    void StopSound(platform::Ref<SoundComponent> sound);

    // The pitch drawn from [pitch + randomPitchMin, pitch + randomPitchMax], both ends included.
    float DrawPitch(const SoundComponent& sound);

    REFLECT(SoundsLogic)

private:
    SoundFeature* _feature = nullptr;
};

} // namespace CORE::Sound
