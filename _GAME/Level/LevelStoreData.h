#pragma once

#include <string>

#include "platform/core/Reflect.h"

namespace GAME::Level {

// One progress entry per level.
struct LevelStoreData {
    std::string LevelName;       // Name of the level and of its template object
    bool IsCurrentLevel = false; // the level to start at the next start of the game
    bool IsLocked = false;       // cannot be chosen in the level list
    bool IsLastLevel = false;    // set on the last entry at every load
    bool IsLevelDone = false;    // finished by the next-level button

    REFLECT(LevelStoreData, LevelName, IsCurrentLevel, IsLocked, IsLastLevel, IsLevelDone)
};

} // namespace GAME::Level
