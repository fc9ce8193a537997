#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace CORE::Sound {

class SoundComponent;

// Every interface button clicks: the click sound plays on each click a button takes,
// through the sound requests like any configured sound.
class ButtonClickSoundLogic final : public platform::Component {
public:
    platform::Ref<SoundComponent> ClickSound; // authored

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void PlayClick();

    REFLECT(ButtonClickSoundLogic, ClickSound)

private:
    class SoundFeature* _soundFeature = nullptr;
    bool _listening = false;
};

} // namespace CORE::Sound
