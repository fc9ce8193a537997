#pragma once

#include <string>

#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }
namespace CORE::Sound { class SoundFeature; }

namespace GAME::Level {

// Keeps the progress record in the store under LevelData.levelStoreKeystore: loads it
// once at start-up, changes entries on request and saves when asked. Not driven by
// the store driver's timer, pause or quit saves.
class LevelStoreLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Save();
    void Load();
    void ChangeLevelDataByName(std::string levelName, bool isCurrentLevel, bool isLocked, bool isLevelDone);
    void SaveSoundPreset(bool isSoundOn);
    void Initialize();
    void InitDefaultSettings();

    REFLECT(LevelStoreLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    LevelFeature* _feature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr;
};

} // namespace GAME::Level
