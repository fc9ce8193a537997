/*
 * Adds the view switch's component types to the given registry: the view marker, the shared view
 * state, the selection logic and the back key handling.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/UIViewControl/BackKeyLogic.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/UIViewControl/UiViewSelectionLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::UIViewControl {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<UiViewRef>();
    registry.Add<UiViewControlFeature>();
    registry.Add<UiViewSelectionLogic>();
    registry.Add<BackKeyLogic>();
}

} // namespace GAME::UIViewControl
