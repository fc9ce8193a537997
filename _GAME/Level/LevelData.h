#pragma once

#include <string>

#include "platform/core/Reflect.h"

namespace GAME::Level {

struct LevelData {
    std::string levelStoreKeystore = "LevelSaves"; // key of the progress record
    bool initialized = false;            // a level was spawned through Initialize and not reset since
    bool levelStoreInitialized = false;  // the progress record has been loaded

    REFLECT(LevelData, levelStoreKeystore, initialized, levelStoreInitialized)
};

} // namespace GAME::Level
