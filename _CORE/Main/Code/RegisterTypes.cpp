/*
 * Adds the main subsystem's settings, feature and start-up logic to the type registry that the
 * caller passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Main/Code/MainInitializeLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Main {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<MainSettings>();
    registry.Add<MainFeature>();
    registry.Add<MainInitializeLogic>();
}

} // namespace CORE::Main
