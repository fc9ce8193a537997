#pragma once

#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace GAME::Item {

// Settings asset of the items subsystem; no feature or logic refers to it.
class ItemSettings final : public platform::Component {
public:
    platform::Ref<ItemRef> ItemPrefab;              // an item template
    platform::Ref<platform::Transform> SpawnPoint;

    REFLECT(ItemSettings, ItemPrefab, SpawnPoint)
};

} // namespace GAME::Item
