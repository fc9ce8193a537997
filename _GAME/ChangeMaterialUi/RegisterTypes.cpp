/*
 * Adds the material stage's component types to the registry it is handed: the two reference types
 * first, then the feature that holds the stage's slots and lists, then the logic types; it creates
 * no component itself.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialButtonsContollerLogic.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUIInitializationLogic.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/ChangeMaterialUi/SelectMaterialRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::ChangeMaterialUi {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SelectMaterialRef>();
    registry.Add<ButtonChangeMaterialRef>();
    registry.Add<ChangeMaterialUiFeature>();
    registry.Add<ChangeMaterialUIInitializationLogic>();
    registry.Add<ChangeMaterialButtonsContollerLogic>();
}

} // namespace GAME::ChangeMaterialUi
