#pragma once

#include "_GAME/Character/CharacterFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace GAME::Level { class LevelFeature; }
namespace GAME::VFX { class VFXFeature; }
namespace GAME::Vibration { class VibrationGameFeature; }

namespace GAME::Character {

// Moves the character of a level with a material stage through its moods: sad at the
// spawn, a new emoji at stages two and three, and the victory (optional swap for
// another model, smoke, the Victory parameter, an emoji and a long haptic pulse).
class CharacterStateLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void InitializeIdleState();
    void Stage2State();
    void Stage3State();
    void VictoryState();
    platform::Routine VictoryStateIE();

    REFLECT(CharacterStateLogic)

private:
    CharacterFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::VFX::VFXFeature* _vfxFeature = nullptr;
    GAME::Vibration::VibrationGameFeature* _vibrationGameFeature = nullptr;
};

} // namespace GAME::Character
