/*
 * Adds the four component types of the level list to the type registry passed in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/UiInitialization/UiInitializationFeature.h"
#include "_GAME/UiInitialization/InitializeLevelsUiLogic.h"
#include "_GAME/UiInitialization/LevelEntryViewRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::UiInitialization {

// LevelSeletionUiRef is known here through UiInitializationFeature.h, which includes its header.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<LevelSeletionUiRef>();
    registry.Add<UiInitializationFeature>();
    registry.Add<LevelEntryViewRef>();
    registry.Add<InitializeLevelsUiLogic>();
}

} // namespace GAME::UiInitialization
