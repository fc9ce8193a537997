#pragma once

#include <string>
#include <vector>

#include "_GAME/Level/LevelData.h"
#include "_GAME/Level/LevelRef.h"
#include "_GAME/Level/LevelStoreData.h"
#include "_GAME/Level/LevelStoreDataSavesForArray.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::Level {

// The level feature: the level list, the live level, the progress record and the
// level event slots. Templates are referred to like the live instance, by LevelRef.
class LevelFeature final : public platform::Component {
public:
    bool IsLevelDone = false;            // won; stops gestures and room drags until the next spawn
    bool IsFirstStage = false;           // declared; unused
    bool IsThirdStage = false;           // set when the clean-up stage ends
    bool StartLevelInitialized = false;  // the saved current level has been started
    std::vector<platform::Ref<LevelRef>> AllLevels;     // templates, in play order
    platform::Ref<LevelRef> currentLevel;               // live instance, or none
    platform::Ref<LevelRef> NextLevelForInstance;       // template after the current one, or none
    platform::Ref<LevelRef> currentLevelForInstance;    // template of the current level, or none
    LevelStoreData CurrentLevelStoreData;               // declared; unused
    LevelStoreDataSavesForArray LevelesLoadedData;      // the progress record (authored initial value)
    LevelData data;

    platform::Slot<platform::Ref<LevelRef>> InitializeLevelEvent;
    platform::Slot<> SpawnNextLevelEvent;
    platform::Slot<> RestartLevelEvent;
    platform::Slot<> ResetLevelInitializationEvent;
    platform::Slot<> LevelSpawnedEvent;
    platform::Slot<> SaveStoreLevelEvent;
    platform::Slot<> LoadStoreLevelEvent;
    platform::Slot<std::string, bool, bool, bool> ChangeLevelDataByNameEvent; // name, current, locked, done
    platform::Slot<bool> SaveSoundPresetEvent;

    REFLECT(LevelFeature, IsLevelDone, IsFirstStage, IsThirdStage, StartLevelInitialized, AllLevels, currentLevel,
            NextLevelForInstance, currentLevelForInstance, CurrentLevelStoreData, LevelesLoadedData, data,
            InitializeLevelEvent, SpawnNextLevelEvent, RestartLevelEvent, ResetLevelInitializationEvent,
            LevelSpawnedEvent, SaveStoreLevelEvent, LoadStoreLevelEvent, ChangeLevelDataByNameEvent,
            SaveSoundPresetEvent)
};

} // namespace GAME::Level
