/*
 * Moves the progress record between LevelFeature and the store. OnUpdate loads it once the main
 * feature is ready; after that, events drive the work. A load replaces the whole record in memory,
 * so unsaved edits are lost. ChangeLevelDataByName edits memory alone and relies on its caller to
 * save, while SaveSoundPreset saves by itself.
 */
#include "_GAME/Level/LevelStoreLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/Store/Code/StoreUtility.h"
#include "platform/core/Scene.h"

namespace GAME::Level {

void LevelStoreLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<LevelFeature>();
    _soundFeature = Require<CORE::Sound::SoundFeature>();
}

void LevelStoreLogic::OnStart() {
    _feature->SaveStoreLevelEvent.Add(this, &LevelStoreLogic::Save);
    _feature->LoadStoreLevelEvent.Add(this, &LevelStoreLogic::Load);
    _feature->ChangeLevelDataByNameEvent.Add(this, &LevelStoreLogic::ChangeLevelDataByName);
    _feature->SaveSoundPresetEvent.Add(this, &LevelStoreLogic::SaveSoundPreset);
}

void LevelStoreLogic::OnDisable() {
    _feature->SaveStoreLevelEvent.Remove(this, &LevelStoreLogic::Save);
    _feature->LoadStoreLevelEvent.Remove(this, &LevelStoreLogic::Load);
    _feature->ChangeLevelDataByNameEvent.Remove(this, &LevelStoreLogic::ChangeLevelDataByName);
    _feature->SaveSoundPresetEvent.Remove(this, &LevelStoreLogic::SaveSoundPreset);
}

void LevelStoreLogic::OnUpdate() {
    Initialize();
    if (scene().input.GetKeyDown("S")) Save(); // developer's save key
}

void LevelStoreLogic::Initialize() {
    if (!_main->data.initialized || _feature->data.levelStoreInitialized) return;
    Load();
    _soundFeature->SetVolumeEvent.Invoke(_feature->LevelesLoadedData.IsSoundOn);
    // Set last, because LevelInitialize waits for it before it picks the start level. It is also
    // set when no record could be loaded, so the game then starts from the entries already in
    // memory.
    _feature->data.levelStoreInitialized = true;
}

void LevelStoreLogic::Load() {
    // A record without level entries cannot be the player's progress; dropping it
    // silently would let the next save write defaults over its other fields, so it is
    // kept aside like any unreadable record.
    auto record = CORE::Store::StoreUtility::Load<LevelStoreDataSavesForArray>(
        scene(), _feature->data.levelStoreKeystore, [](const LevelStoreDataSavesForArray& r) {
            // A non-empty text rejects the record and an empty one accepts it. This check is also
            // what makes the call to back() below valid.
            return r.Data.empty() ? std::string("LevelStoreDataSavesForArray: /Data: no level entries") : std::string();
        });
    if (!record) {
        InitDefaultSettings();
        return;
    }
    _feature->LevelesLoadedData = std::move(*record);
    _feature->LevelesLoadedData.Data.back().IsLastLevel = true;
}

// Keeps the record in memory as it is and marks its last entry; with no entries there is nothing
// to mark, and back() would be undefined.
void LevelStoreLogic::InitDefaultSettings() {
    if (!_feature->LevelesLoadedData.Data.empty()) _feature->LevelesLoadedData.Data.back().IsLastLevel = true;
}

void LevelStoreLogic::Save() {
    CORE::Store::StoreUtility::Save(scene(), _feature->data.levelStoreKeystore, _feature->LevelesLoadedData);
}

// Overwrites all three flags of the first entry with this name, so a caller must pass the values
// it wants to keep as well. An unknown name changes nothing.
void LevelStoreLogic::ChangeLevelDataByName(std::string levelName, bool isCurrentLevel, bool isLocked,
                                            bool isLevelDone) {
    for (LevelStoreData& entry : _feature->LevelesLoadedData.Data) {
        if (entry.LevelName != levelName) continue;
        entry.IsCurrentLevel = isCurrentLevel;
        entry.IsLocked = isLocked;
        entry.IsLevelDone = isLevelDone;
        return;
    }
}

// Writes the whole record, so other edits still waiting in memory are stored along with the
// switch.
void LevelStoreLogic::SaveSoundPreset(bool isSoundOn) {
    _feature->LevelesLoadedData.IsSoundOn = isSoundOn;
    Save();
}

} // namespace GAME::Level
