/*
 * Adds the settings panel's two component types, its references with their slots and its switch
 * logic, to the given registry.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "_GAME/SettingsUi/SettingsUiLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::SettingsUi {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SettingsUiFeature>();
    registry.Add<SettingsUiLogic>();
}

} // namespace GAME::SettingsUi
