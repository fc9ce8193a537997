#pragma once

#include "platform/core/Reflect.h"

namespace GAME::UiInitialization {

struct UiInitializationData {
    bool initialized = false; // the level list has been built once

    REFLECT(UiInitializationData, initialized)
};

} // namespace GAME::UiInitialization
