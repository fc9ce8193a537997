#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace GAME::Level { class LevelFeature; }

namespace CORE::Sound {

class SoundComponent;
class SoundFeature;

// The game's sound: background music as an endless random sequence without immediate
// repeats, the sounds that answer the player's actions (pick-up, install, snap, the
// basket taking rubbish, a choice applied, the win), and the one on/off switch.
class SoundControllerLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void PlayRandomSound();
    // A uniformly drawn music clip; none when there is no clip.
    platform::Ref<SoundComponent> ReturnRandomSound();
    void SetStartVolume(bool IsSoundOn);
    void PlayPickUpItemSound();
    void PlayInstallItemSound();
    void PlaySnapItemSound();
    void PlayTrashInBasketSound();
    void PlayChoiceAppliedSound();
    void PlayLevelWinSound();

    REFLECT(SoundControllerLogic)

private:
    SoundFeature* _soundFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr; // looked up for the scene's wiring; not read
};

} // namespace CORE::Sound
