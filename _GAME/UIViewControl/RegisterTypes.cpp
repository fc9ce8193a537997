#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::UIViewControl {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<UiViewRef>();
    registry.Add<UiViewControlFeature>();
}

} // namespace GAME::UIViewControl
