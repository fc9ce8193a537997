#pragma once

#include <glm/glm.hpp>

#include "_GAME/Character/CharacterFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::Character {

// Moves the current character on request (a material-stage choice may ask for it).
class CharacterPlacementLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // `pos` is a local position: the character stays where its level puts it.
    void HardTeleportCharacter(glm::vec3 pos);

    REFLECT(CharacterPlacementLogic)

private:
    CharacterFeature* _feature = nullptr;
};

} // namespace GAME::Character
