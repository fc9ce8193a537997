/*
 * Hands the environment feature and the logic that listens to its slot to the type registry passed
 * in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Environment/EnvironmentBackgroundLogic.h"
#include "_GAME/Environment/EnvironmentFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Environment {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<EnvironmentFeature>();
    registry.Add<EnvironmentBackgroundLogic>();
}

} // namespace GAME::Environment
