/*
 * Wires the gameplay buttons to the level, camera, scroll bar and view features. Binding is polled
 * from the update until the game is initialized and a level exists, then a flag in UIFeature stops
 * it from running again. From then on UiItemsCountZero starts a delayed reveal of the next-level
 * button, and each button click first cancels a pending reveal, then raises its feature events and
 * hides that button. The button's IsHided flag is the shared state that keeps showing and hiding
 * from being repeated.
 */
#include "_GAME/Ui/InitializeGameplayButtonsUiLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Analytics/AppMetricaSystem.h"
#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Ui {

void InitializeGameplayButtonsUiLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<UIFeature>();
    _scrollBarUiFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _uiViewControlFeature = Require<GAME::UIViewControl::UiViewControlFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
    _changeMaterialUiFeature = Require<GAME::ChangeMaterialUi::ChangeMaterialUiFeature>();
    _gameAnalyticsFeature = Require<GAME::Analytics::GameAnalyticsFeature>();
}

void InitializeGameplayButtonsUiLogic::OnUpdate() { Initialize(); }

void InitializeGameplayButtonsUiLogic::Initialize() {
    if (!_main->data.initialized || _feature->data.initialized || !_levelFeature->currentLevel) return;
    // Without this flag the handlers below would be added again on each later frame, and one click
    // would run them several times.
    _feature->data.initialized = true;

    // Bound for the rest of the run.
    _scrollBarUiFeature->UiItemsCountZero.Add(this, &InitializeGameplayButtonsUiLogic::ShowNextLevelButton);
    const GameplayViewRef& view = *_feature->reference;
    view.HomeButton->Button->onClick.Add(this, &InitializeGameplayButtonsUiLogic::HomeButton);
    view.RestartButton->Button->onClick.Add(this, &InitializeGameplayButtonsUiLogic::ReloadLevel);
    view.NextLevelButton->Button->onClick.Add(this, &InitializeGameplayButtonsUiLogic::NextLevelButton);

    // IsHided is authored, so the object is brought in line with it here. If it starts as false
    // the button stays visible, and the reveal finds nothing to do until a click has hidden it.
    if (view.NextLevelButton->IsHided) view.NextLevelButton->gameObject().SetActive(false);
}

void InitializeGameplayButtonsUiLogic::ShowNextLevelButton() { StartRoutine(ShowNextLevelButtonIE()); }

platform::Routine InitializeGameplayButtonsUiLogic::ShowNextLevelButtonIE() {
    // Comes before the wait, so the level end is reported even if a click cancels the reveal
    // during the delay.
    _gameAnalyticsFeature->AppMetricaSystem->LevelEnd(true);
    // Read before the wait, from the level just won. With HaveSecondStage set the wait is 5.5 s;
    // without it, or with no current level, it is 1.5 s.
    const bool secondStage = _levelFeature->currentLevel && _levelFeature->currentLevel->HaveSecondStage;
    co_await platform::WaitForSeconds{secondStage ? kRevealDelayWithSecondStage : kRevealDelay};
    ButtonWithTextRef& next = *_feature->reference->NextLevelButton;
    if (next.IsHided) {
        next.IsHided = false;
        next.Button->gameObject().SetActive(true);
    }
}

void InitializeGameplayButtonsUiLogic::HideNextLevelButton() {
    ButtonWithTextRef& next = *_feature->reference->NextLevelButton;
    if (next.IsHided) return;
    next.IsHided = true;
    next.Button->gameObject().SetActive(false);
}

// Stops by component, not by routine. ShowNextLevelButtonIE is the only routine started here;
// another one added to this class would be cut off by the button clicks too.
void InitializeGameplayButtonsUiLogic::CancelNextLevelReveal() { StopAllRoutines(); }

void InitializeGameplayButtonsUiLogic::ReloadLevel() {
    CancelNextLevelReveal();
    _levelFeature->RestartLevelEvent.Invoke();
    _scrollBarUiFeature->InitializeScrollBarItems.Invoke();
    _cameraFeature->CameraLevelStartEvent.Invoke();
    _changeMaterialUiFeature->HideSelectionsContainer.Invoke();
    // While this is true, UiTextLogic::SetThirdStageGuideIE ends before showing its caption, so a
    // replayed level needs it cleared.
    _levelFeature->IsLevelDone = false;
    // Does nothing if the button is already hidden, as when the player restarts before winning.
    HideNextLevelButton();
}

void InitializeGameplayButtonsUiLogic::NextLevelButton() {
    CancelNextLevelReveal();
    _levelFeature->SpawnNextLevelEvent.Invoke();
    HideNextLevelButton();
}

void InitializeGameplayButtonsUiLogic::HomeButton() {
    CancelNextLevelReveal();
    _uiViewControlFeature->HomeViewSelectEvent.Invoke();
    _levelFeature->ResetLevelInitializationEvent.Invoke();
    HideNextLevelButton();
}

} // namespace GAME::Ui
