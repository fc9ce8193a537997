/*
 * Carries out teleport requests for the current character, which it looks up in the feature at
 * each call, so that a request after a victory swap moves the replacement.
 */
#include "_GAME/Character/CharacterPlacementLogic.h"

#include "platform/core/Scene.h"

namespace GAME::Character {

void CharacterPlacementLogic::OnCreate() { _feature = Require<CharacterFeature>(); }

void CharacterPlacementLogic::OnStart() {
    _feature->HardTeleportCharacterEvent.Add(this, &CharacterPlacementLogic::HardTeleportCharacter);
}

void CharacterPlacementLogic::OnDestroy() {
    _feature->HardTeleportCharacterEvent.Remove(this, &CharacterPlacementLogic::HardTeleportCharacter);
}

void CharacterPlacementLogic::HardTeleportCharacter(glm::vec3 pos) {
    const auto& character = _feature->CurrentCharacter;
    // With no current character the request is dropped, not kept for a later one.
    if (character && character->Transform) character->Transform->localPosition = pos;
}

} // namespace GAME::Character
