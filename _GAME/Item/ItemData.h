#pragma once

#include "platform/core/Reflect.h"

namespace GAME::Item {

struct ItemData {
    bool initialized = false; // declared; nothing uses it

    REFLECT(ItemData, initialized)
};

} // namespace GAME::Item
