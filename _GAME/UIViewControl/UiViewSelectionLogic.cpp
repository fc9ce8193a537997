/*
 * Switches between the level list and the gameplay view when the matching slot is invoked. Both
 * selections take the same steps: hide the current view, point CurrentView at the new one, show
 * it. The order matters, because hiding and showing both act on whatever CurrentView holds at that
 * moment.
 */
#include "_GAME/UIViewControl/UiViewSelectionLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace GAME::UIViewControl {

void UiViewSelectionLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<UiViewControlFeature>();
}

void UiViewSelectionLogic::OnStart() {
    _feature->GameplayViewSelectEvent.Add(this, &UiViewSelectionLogic::SelectGameplayView);
    _feature->HomeViewSelectEvent.Add(this, &UiViewSelectionLogic::SelectLevelSelectionView);
}

void UiViewSelectionLogic::OnDisable() {
    _feature->GameplayViewSelectEvent.Remove(this, &UiViewSelectionLogic::SelectGameplayView);
    _feature->HomeViewSelectEvent.Remove(this, &UiViewSelectionLogic::SelectLevelSelectionView);
}

void UiViewSelectionLogic::SelectLevelSelectionView() {
    ClearCurrentView();
    _feature->CurrentView = _feature->LevelSelectionView;
    ShowCurrentView();
}

void UiViewSelectionLogic::SelectGameplayView() {
    ClearCurrentView();
    _feature->CurrentView = _feature->GameplayView;
    ShowCurrentView();
}

void UiViewSelectionLogic::ClearCurrentView() {
    if (!_feature->CurrentView) return;
    _feature->CurrentView->gameObject().SetActive(false);
    // Left empty, so ShowCurrentView does nothing until another view is chosen.
    _feature->CurrentView.Reset();
}

void UiViewSelectionLogic::ShowCurrentView() {
    // Selecting a view whose reference is unset ends with neither view shown.
    if (_feature->CurrentView) _feature->CurrentView->gameObject().SetActive(true);
}

} // namespace GAME::UIViewControl
