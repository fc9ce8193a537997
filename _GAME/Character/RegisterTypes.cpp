/*
 * Adds the character subsystem's component types to the type registry that the caller passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Character/CharacterPlacementLogic.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Character/CharacterStateLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Character {

// Each component class has its own Add line; CharacterAnimationStates has none, being an enum and
// not a component.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CharacterRef>();
    registry.Add<CharacterFeature>();
    registry.Add<CharacterStateLogic>();
    registry.Add<CharacterPlacementLogic>();
}

} // namespace GAME::Character
