#pragma once

#include <cstdint>

#include "platform/core/Reflect.h"

namespace GAME::Item {

// Kind of an item. Only OnlySnaps, Ground and InAir carry rules of their own; the
// others matter only when one item overlaps another and the dragged item's list of
// allowed kinds is searched for the other's kind.
enum class ItemType : std::int32_t {
    OnlySnaps = 0,
    SimpleItem = 1,
    Ground = 2,
    Road = 3,
    CanPlaceOnRoad = 4,
    River = 5,
    InAir = 6,
    Water = 7,
    Border = 8,
    Railway = 9,
    Bath = 10,
};
REFLECT_ENUM(ItemType, OnlySnaps, SimpleItem, Ground, Road, CanPlaceOnRoad, River, InAir, Water, Border, Railway,
             Bath)

} // namespace GAME::Item
