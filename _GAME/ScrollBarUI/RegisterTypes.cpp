/*
 * Adds the item bar's component types to the registry passed in, from the bar entry and the shared
 * bar state to the logic that fills the bar and handles drags from it.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/ScrollBarUI/CheckUiItemLogic.h"
#include "_GAME/ScrollBarUI/DragAndDropUILogic.h"
#include "_GAME/ScrollBarUI/InitializeScrollBarItems.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::ScrollBarUI {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<UIItemRef>();
    registry.Add<ScrollBarUIFeature>();
    registry.Add<InitializeScrollBarItems>();
    registry.Add<CheckUiItemLogic>();
    registry.Add<DragAndDropUILogic>();
}

} // namespace GAME::ScrollBarUI
