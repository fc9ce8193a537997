#pragma once

#include "_GAME/Item/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace GAME::Item {

// A fixed place of a level onto which items are drawn; listed in the level's Snaps.
class SnapRef final : public platform::Component {
public:
    platform::Ref<platform::Transform> Transform; // the place: target and distance reference of the snap search
    platform::Ref<platform::Transform> MoveToT;   // where an item flies before it vanishes after a basket snap
    bool IsBusy = false;                          // authored; a busy place is skipped; play never sets it
    ItemType CanSnapWithType = ItemType::OnlySnaps; // authored; the snap search ignores item kinds

    REFLECT(SnapRef, Transform, MoveToT, IsBusy, CanSnapWithType)
};

} // namespace GAME::Item
