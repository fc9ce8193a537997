#pragma once

#include "platform/core/Reflect.h"

namespace GAME::Item {

// Names of two physics layers; nothing uses it.
enum class ItemLayers { Item = 0, ItemGragging = 1 };
REFLECT_ENUM(ItemLayers, Item, ItemGragging)

} // namespace GAME::Item
