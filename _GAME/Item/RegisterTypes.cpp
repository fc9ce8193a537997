#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Item/CollisionCatcher.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemSettings.h"
#include "_GAME/Item/SnapRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Item {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CollisionCatcher>();
    registry.Add<ItemRef>();
    registry.Add<SnapRef>();
    registry.Add<ItemSettings>();
    registry.Add<ItemFeature>();
}

} // namespace GAME::Item
