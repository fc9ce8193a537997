#pragma once

#include "platform/core/Reflect.h"

namespace GAME::DragAndDrop {

struct DragAndDropData {
    bool initialized = false; // declared; nothing uses it

    REFLECT(DragAndDropData, initialized)
};

} // namespace GAME::DragAndDrop
