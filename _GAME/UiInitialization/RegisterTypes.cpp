#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/UiInitialization/UiInitializationFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::UiInitialization {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<LevelSeletionUiRef>();
    registry.Add<UiInitializationFeature>();
}

} // namespace GAME::UiInitialization
