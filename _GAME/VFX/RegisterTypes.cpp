/*
 * Adds the effect request component and the spawner that answers it to the type registry.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/VFX/VFXFeature.h"
#include "_GAME/VFX/VFXSpawnerLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::VFX {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<VFXFeature>();
    registry.Add<VFXSpawnerLogic>();
}

} // namespace GAME::VFX
