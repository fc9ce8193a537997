/*
 * Adds the seven component types of GAME::Ui to the type registry passed in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Ui/UIFeature.h"
#include "_GAME/Ui/InitializeGameplayButtonsUiLogic.h"
#include "_GAME/Ui/UiTextLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Ui {

// UIFeature.h also brings in the text, button and view reference types through its own includes.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SimpleTextRef>();
    registry.Add<SimpleButtonRef>();
    registry.Add<ButtonWithTextRef>();
    registry.Add<GameplayViewRef>();
    registry.Add<UIFeature>();
    registry.Add<InitializeGameplayButtonsUiLogic>();
    registry.Add<UiTextLogic>();
}

} // namespace GAME::Ui
