#pragma once

#include <glm/glm.hpp>

#include "_GAME/Character/CharacterRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::Character {

// The character of the current level and the requests that move it through its states.
class CharacterFeature final : public platform::Component {
public:
    platform::Ref<CharacterRef> CurrentCharacter; // set at level spawn, replaced by a victory swap

    platform::Slot<> InitializeIdleStateEvent;
    platform::Slot<> SetStage2StateEvent;
    platform::Slot<> SetStage3StateEvent;
    platform::Slot<> SwithStateToVictoryEvent;
    platform::Slot<glm::vec3> HardTeleportCharacterEvent; // local position

    REFLECT(CharacterFeature, CurrentCharacter, InitializeIdleStateEvent, SetStage2StateEvent, SetStage3StateEvent,
            SwithStateToVictoryEvent, HardTeleportCharacterEvent)
};

} // namespace GAME::Character
