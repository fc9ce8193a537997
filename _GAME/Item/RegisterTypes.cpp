/*
 * Enters the item subsystem's component classes in the registry the caller passes in, one Add per
 * class and no state kept here.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Item/CollisionCatcher.h"
#include "_GAME/Item/ItemContolLogic.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemIndicationLogic.h"
#include "_GAME/Item/ItemInitializeLogic.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemRotationLogic.h"
#include "_GAME/Item/ItemSettings.h"
#include "_GAME/Item/PlacerLogic.h"
#include "_GAME/Item/SnapRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Item {

// ItemType, ItemTags and ItemLayers have no entry: they are not components, and their value names
// are reflected by REFLECT_ENUM in their own headers.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CollisionCatcher>();
    registry.Add<ItemRef>();
    registry.Add<SnapRef>();
    registry.Add<ItemSettings>();
    registry.Add<ItemFeature>();
    registry.Add<ItemIndicationLogic>();
    registry.Add<PlacerLogic>();
    registry.Add<ItemRotationLogic>();
    registry.Add<ItemContolLogic>();
    registry.Add<ItemInitializeLogic>();
}

} // namespace GAME::Item
