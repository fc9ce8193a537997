#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "_GAME/Level/LevelStoreData.h"
#include "platform/core/Reflect.h"

namespace GAME::Level {

// The player's progress record, stored as one JSON text under "LevelSaves".
struct LevelStoreDataSavesForArray {
    bool IsSoundOn = true;                  // the settings panel's sound switch
    bool Level1Guid = true;                 // the first level's guide is still to be completed
    std::int32_t LoopCount = 1;             // pass through the level list
    std::int32_t LevelInfinityAmount = 1;   // running level number across passes
    std::int32_t LeaveGameProgess = 0;      // progress of the current level, percent
    std::string GameResult;                 // "Win" or "Leave"
    std::vector<LevelStoreData> Data;       // one entry per level, in play order

    REFLECT(LevelStoreDataSavesForArray, IsSoundOn, Level1Guid, LoopCount, LevelInfinityAmount, LeaveGameProgess,
            GameResult, Data)
};

} // namespace GAME::Level
