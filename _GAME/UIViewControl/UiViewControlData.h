#pragma once

#include "platform/core/Reflect.h"

namespace GAME::UIViewControl {

struct UiViewControlData {
    bool initialized = false; // declared; nothing sets or reads it

    REFLECT(UiViewControlData, initialized)
};

} // namespace GAME::UIViewControl
