/*
 * Decides after a drag from the bar whether the level is won. The drag code removes a placed
 * item's entry from the bar's list before it raises the check, so an empty list means the last
 * item has just been placed. Initialize then books the final share of progress, and WinLevel
 * announces the victory and starts a routine for the delayed sound.
 */
#include "_GAME/ScrollBarUI/CheckUiItemLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/Scene.h"

namespace GAME::ScrollBarUI {
namespace {

// The furnishing stage's share: with a material stage 33 + 33 + 34, without 50 + 50.
constexpr int kShareAfterTwoStages = 34;
constexpr int kShareAfterOneStage = 50;
// The jingle waits for the last item's install thunk, which is played after this check.
constexpr float kWinSoundDelay = 0.3f; // seconds

void InvokeIfAny(const platform::Slot<>& slot) {
    if (!slot.IsEmpty()) slot.Invoke();
}

} // namespace

void CheckUiItemLogic::OnCreate() {
    _feature = Require<ScrollBarUIFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _characterFeature = Require<GAME::Character::CharacterFeature>();
    // Looked up without Require because a scene may lack it; PlayWinSoundIE tests the pointer
    // before use.
    _soundFeature = FindObjectOfType<CORE::Sound::SoundFeature>();
}

void CheckUiItemLogic::OnStart() { _feature->ScrolItmsExistsCheckEvent.Add(this, &CheckUiItemLogic::Initialize); }

void CheckUiItemLogic::OnDisable() { _feature->ScrolItmsExistsCheckEvent.Remove(this, &CheckUiItemLogic::Initialize); }

void CheckUiItemLogic::Initialize() {
    // An item that did not stay keeps its entry in the list, so a failed drag of the last item
    // ends here.
    if (!_feature->references.empty()) return;
    const auto& level = _levelFeature->currentLevel;
    const bool twoStagesBefore = level && level->HaveSecondStage;
    // Added to what earlier stages earned: 33 + 33 = 66 becomes 100 with a material stage, 50
    // becomes 100 without. A missing level counts as having no material stage.
    _levelFeature->LevelesLoadedData.LeaveGameProgess += twoStagesBefore ? kShareAfterTwoStages : kShareAfterOneStage;
    WinLevel();
}

void CheckUiItemLogic::Skip3Stage() { WinLevel(); }

void CheckUiItemLogic::WinLevel() {
    InvokeIfAny(_feature->UiItemsCountZero);
    InvokeIfAny(_feature->HideScrollBarEvent);
    InvokeIfAny(_characterFeature->SwithStateToVictoryEvent);
    InvokeIfAny(_cameraFeature->CameraZoomToCharacterEvent);
    // Set after the events above have been raised; SpawnLevel and SpawnNextLevel clear it again.
    _levelFeature->IsLevelDone = true;
    // Runs as a routine so that the delay holds back the sound alone and the caller carries on at
    // once.
    StartRoutine(PlayWinSoundIE());
}

platform::Routine CheckUiItemLogic::PlayWinSoundIE() {
    co_await platform::WaitForSeconds{kWinSoundDelay};
    if (_soundFeature) InvokeIfAny(_soundFeature->PlayLevelWinSoundEvent);
}

} // namespace GAME::ScrollBarUI
