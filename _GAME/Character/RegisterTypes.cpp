#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Character/CharacterRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Character {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CharacterRef>();
    registry.Add<CharacterFeature>();
}

} // namespace GAME::Character
