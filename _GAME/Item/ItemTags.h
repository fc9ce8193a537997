#pragma once

#include "platform/core/Reflect.h"

namespace GAME::Item {

// The value names are the scene tags of item objects: "ItemTrash" marks rubbish,
// "Item" what the rotation rays turn away from.
class ItemTags {
public:
    enum class Tags { Item = 0, ItemTrash = 1 };
};
REFLECT_ENUM(ItemTags::Tags, Item, ItemTrash)

} // namespace GAME::Item
