/*
 * Keeps one level instance alive and sets the other subsystems up around it. OnUpdate polls until
 * the main feature and the progress record are ready, then starts the level marked as current;
 * later changes arrive as LevelFeature events. Three references in LevelFeature carry the state:
 * the template in use, its live instance and the template that follows. Both spawn paths store
 * these and the snap places before they raise the subsystem events, so handlers meet the new level
 * and not the old one.
 */
#include "_GAME/Level/LevelInitialize.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Analytics/AppMetricaSystem.h"
#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Environment/EnvironmentFeature.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "_GAME/UiInitialization/UiInitializationFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Level {

void LevelInitialize::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<LevelFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _scrollBarUI = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _uiInitializationFeature = Require<GAME::UiInitialization::UiInitializationFeature>();
    _uiFeature = Require<GAME::Ui::UIFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
    _environmentFeature = Require<GAME::Environment::EnvironmentFeature>();
    _basketFeature = Require<GAME::Basket::BasketFeature>();
    _characterFeature = Require<GAME::Character::CharacterFeature>();
    _guideFeature = Require<GAME::Guide::GuideFeature>();
    _uiViewControlFeature = Require<GAME::UIViewControl::UiViewControlFeature>();
    _gameAnalyticsFeature = Require<GAME::Analytics::GameAnalyticsFeature>();
}

void LevelInitialize::OnStart() {
    // A restart goes straight to SpawnLevel: Initialize would refuse it, because data.initialized
    // is still true while a level is running.
    _feature->InitializeLevelEvent.Add(this, &LevelInitialize::Initialize);
    _feature->RestartLevelEvent.Add(this, &LevelInitialize::SpawnLevel);
    _feature->SpawnNextLevelEvent.Add(this, &LevelInitialize::SpawnNextLevel);
    _feature->ResetLevelInitializationEvent.Add(this, &LevelInitialize::ResetInitialization);
}

void LevelInitialize::OnDisable() {
    // Mirrors OnStart pair by pair; a handler left out here would stay bound to this component
    // after it is disabled.
    _feature->InitializeLevelEvent.Remove(this, &LevelInitialize::Initialize);
    _feature->RestartLevelEvent.Remove(this, &LevelInitialize::SpawnLevel);
    _feature->SpawnNextLevelEvent.Remove(this, &LevelInitialize::SpawnNextLevel);
    _feature->ResetLevelInitializationEvent.Remove(this, &LevelInitialize::ResetInitialization);
}

void LevelInitialize::OnUpdate() { InitializeStartLevel(); }

void LevelInitialize::InitializeStartLevel() {
    if (!_main->data.initialized) return;
    // LevelStoreLogic sets levelStoreInitialized after its load. Starting earlier would pick the
    // level from a record that has not been read yet.
    if (!_feature->StartLevelInitialized && _feature->data.levelStoreInitialized) {
        Initialize(ReturnLevelByName(ReturnCurrentLevelName()));
        _feature->StartLevelInitialized = true;
    }
}

// The first flagged entry wins if several are marked; an empty record, or one with no mark, gives
// "Level 1".
std::string LevelInitialize::ReturnCurrentLevelName() const {
    for (const LevelStoreData& entry : _feature->LevelesLoadedData.Data)
        if (entry.IsCurrentLevel) return entry.LevelName;
    return "Level 1";
}

// The name must match exactly. An unknown name falls back to the first level in the list, so a
// stale name in the record still starts something; an empty list gives a null reference.
platform::Ref<LevelRef> LevelInitialize::ReturnLevelByName(const std::string& levelName) const {
    for (const auto& level : _feature->AllLevels)
        if (level && level->Name == levelName) return level;
    return _feature->AllLevels.empty() ? platform::Ref<LevelRef>() : _feature->AllLevels.front();
}

// Does nothing while a level is initialized, so choosing another one takes a ResetInitialization
// first. The template is stored before SpawnLevel, which takes no argument and reads it from
// there.
void LevelInitialize::Initialize(platform::Ref<LevelRef> levelRef) {
    if (!_main->data.initialized || _feature->data.initialized) return;
    _feature->currentLevelForInstance = levelRef;
    SpawnLevel();
    _feature->data.initialized = true;
}

LevelRef* LevelInitialize::InstantiateLevel(const platform::Ref<LevelRef>& levelTemplate) {
    LevelRef* instance = scene().Instantiate(levelTemplate);
    // A template without SpawnPos stays where Instantiate put it.
    if (instance->SpawnPos) instance->transform().SetPosition(instance->SpawnPos->position());
    return instance;
}

// Leaves currentLevel pointing at the destroyed object, so a caller has to overwrite or reset that
// reference right after.
void LevelInitialize::DestroyLiveLevel() {
    if (_feature->currentLevel) scene().Destroy(&_feature->currentLevel->gameObject());
}

void LevelInitialize::SpawnLevel() {
    // A restart before any level was chosen has nothing to respawn.
    if (!_feature->currentLevelForInstance) return;
    DestroyLiveLevel();
    _feature->currentLevel = platform::Ref<LevelRef>(InstantiateLevel(_feature->currentLevelForInstance));
    // Null when this is the last level; SpawnNextLevel takes that null as its cue to wrap.
    _feature->NextLevelForInstance = ReturnNextLevel();
    // Taken from the new instance, since an older list belongs to the level destroyed above.
    _itemFeature->RoadSnapPlaces = _feature->currentLevel->Snaps;
    _feature->IsLevelDone = false;

    _scrollBarUI->InitializeScrollBarItems.Invoke();
    _uiFeature->ShowStartTextEvent.Invoke();
    _uiViewControlFeature->GameplayViewSelectEvent.Invoke();
    _uiFeature->SetCurrentLevelNameEvent.Invoke();
    _scrollBarUI->HideScrollBarEvent.Invoke();
    _cameraFeature->CameraSetStartPosAndZoomEvent.Invoke();
    _environmentFeature->SetCurrentLevelBackgroundEvent.Invoke();
    _basketFeature->AddTrashElementsEvent.Invoke();
    _uiFeature->SetFirstStageGuideEvent.Invoke();
    _characterFeature->InitializeIdleStateEvent.Invoke();

    // Reports the attempt this spawn replaces (its progress and result are still in the record).
    _gameAnalyticsFeature->AppMetricaSystem->LevelEnd(true);

    // These two must follow LevelEnd, or it would report the fresh values instead of the replaced
    // attempt's. This method does not save, so they reach the store with a later save.
    _feature->LevelesLoadedData.GameResult = "Win";
    _feature->LevelesLoadedData.LeaveGameProgess = 0;
    _guideFeature->GuideStage1StartAction.Invoke();
}

// Compares references, not names, so the current level has to be one of the templates in
// AllLevels; otherwise the result is null.
platform::Ref<LevelRef> LevelInitialize::ReturnNextLevel() const {
    const auto& all = _feature->AllLevels;
    if (!_feature->currentLevelForInstance) return {};
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == _feature->currentLevelForInstance) {
            // With three levels, i = 1 returns the third; i = 2 fails the test 3 < 3 and returns
            // null.
            return i + 1 < all.size() ? all[i + 1] : platform::Ref<LevelRef>();
        }
    }
    return {};
}

// NextLevelForInstance is left alone on purpose: SpawnNextLevel calls this first and then spawns
// from it.
void LevelInitialize::ResetInitialization() {
    _feature->data.initialized = false;
    DestroyLiveLevel();
    _feature->currentLevel.Reset();
    _feature->currentLevelForInstance.Reset();
}

void LevelInitialize::SpawnNextLevel() {
    // Copied before the reset clears the field; SetNextlevel needs it to mark the finished level.
    const platform::Ref<LevelRef> previous = _feature->currentLevelForInstance;
    ResetInitialization();
    if (!_feature->NextLevelForInstance) {
        _feature->NextLevelForInstance = ReturnLevelByName("Level 1");
        // Raised before SetNextlevel saves and reloads the record, so the new count survives the
        // reload.
        _feature->LevelesLoadedData.LoopCount += 1;
    }
    LevelRef* instance = InstantiateLevel(_feature->NextLevelForInstance);
    const platform::Ref<LevelRef> next = _feature->NextLevelForInstance;
    // Has to be set before ReturnNextLevel runs below, which searches from this reference.
    _feature->currentLevelForInstance = next;
    _feature->currentLevel = platform::Ref<LevelRef>(instance);
    _feature->NextLevelForInstance = ReturnNextLevel();

    SetNextlevel(previous, next); // saves and reloads the record: what follows acts on the reloaded one

    // Does not start over on a wrap: with three levels and both counters at 1, the fourth level
    // spawned has LoopCount 2 and LevelInfinityAmount 4.
    _feature->LevelesLoadedData.LevelInfinityAmount += 1;
    _itemFeature->RoadSnapPlaces = _feature->currentLevel->Snaps;

    _scrollBarUI->InitializeScrollBarItems.Invoke();
    // Raised here but not in SpawnLevel, so a restart or a first start does not trigger it.
    _feature->LevelSpawnedEvent.Invoke();
    _uiFeature->ShowStartTextEvent.Invoke();
    _uiFeature->SetCurrentLevelNameEvent.Invoke();
    _cameraFeature->CameraSetStartPosAndZoomEvent.Invoke();
    _environmentFeature->SetCurrentLevelBackgroundEvent.Invoke();
    _basketFeature->AddTrashElementsEvent.Invoke();
    _uiFeature->SetFirstStageGuideEvent.Invoke();
    _characterFeature->InitializeIdleStateEvent.Invoke();
    // The second save of this method; it stores the LevelInfinityAmount raised after the first
    // one.
    _feature->SaveStoreLevelEvent.Invoke();

    // After the save: the stored record keeps the finished level's progress until the next save.
    _feature->LevelesLoadedData.LeaveGameProgess = 0;
    _gameAnalyticsFeature->AppMetricaSystem->LevelStart();
    _feature->IsLevelDone = false;
}

void LevelInitialize::SetNextlevel(const platform::Ref<LevelRef>& currentLevel,
                                   const platform::Ref<LevelRef>& nextLevel) {
    // A snapshot of the names: the handlers change the entries while we walk them.
    std::vector<std::string> names;
    for (const LevelStoreData& entry : _feature->LevelesLoadedData.Data) names.push_back(entry.LevelName);
    for (const std::string& name : names) {
        if (currentLevel && name == currentLevel->Name) {
            // The flags are current, locked, done. The finished level must lose its current mark,
            // because ReturnCurrentLevelName stops at the first marked entry.
            _feature->ChangeLevelDataByNameEvent.Invoke(name, false, false, true);
        } else if (nextLevel && name == nextLevel->Name) {
            // Unlocks the next level and clears its done flag, which may still be set from an
            // earlier pass.
            _feature->ChangeLevelDataByNameEvent.Invoke(name, true, false, false);
        }
    }
    // The save must come before the load, which replaces the whole record and would drop the
    // changes just made. The level list is refreshed last, from the reloaded entries.
    _feature->SaveStoreLevelEvent.Invoke();
    _feature->LoadStoreLevelEvent.Invoke();
    _uiInitializationFeature->UpdageUiLevelsElements.Invoke();
}

} // namespace GAME::Level
