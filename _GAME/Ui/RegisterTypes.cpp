#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Ui/UIFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Ui {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SimpleTextRef>();
    registry.Add<SimpleButtonRef>();
    registry.Add<ButtonWithTextRef>();
    registry.Add<GameplayViewRef>();
    registry.Add<UIFeature>();
}

} // namespace GAME::Ui
