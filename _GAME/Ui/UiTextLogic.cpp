/*
 * Shows and hides the gameplay texts in answer to the slots of UIFeature and to the scroll bar's
 * UiItemsCountZero. The level caption and drag hint are simply switched on and off. Stage captions
 * go through routines: the earlier caption shrinks, ChangeStageDelay passes, then the next one is
 * activated and grows. The first stage resets all three captions, which also clears what an
 * earlier level left active. Handlers are added on start and removed on disable, so the two lists
 * must stay in step.
 */
#include "_GAME/Ui/UiTextLogic.h"

#include <string>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace GAME::Ui {
namespace {

// Tolerates an unassigned reference, or one whose Text is unassigned, so either text can be left
// out of the scene.
void SetActive(const platform::Ref<SimpleTextRef>& text, bool active) {
    if (text && text->Text) text->Text->gameObject().SetActive(active);
}

} // namespace

void UiTextLogic::OnCreate() {
    _feature = Require<UIFeature>();
    _mainFeature = Require<CORE::Main::MainFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _scrollBarUiFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
}

void UiTextLogic::OnStart() {
    _feature->ShowStartTextEvent.Add(this, &UiTextLogic::ShowStartLevelText);
    _feature->HideStartTextEvent.Add(this, &UiTextLogic::HideStartLevelText);
    _feature->SetCurrentLevelNameEvent.Add(this, &UiTextLogic::SetCurrentLevelName);
    _feature->HideDragAndDropTextEvent.Add(this, &UiTextLogic::HideDragAndDropText);
    _feature->SetFirstStageGuideEvent.Add(this, &UiTextLogic::SetFirstStageGuide);
    _feature->SetSecondStageGuideEvent.Add(this, &UiTextLogic::SetSecondStageGuide);
    _feature->SetThirdStageGuideEvent.Add(this, &UiTextLogic::SetThirdStageGuide);
    _scrollBarUiFeature->UiItemsCountZero.Add(this, &UiTextLogic::HideCaptionsOnWin);
}

void UiTextLogic::OnDisable() {
    _feature->ShowStartTextEvent.Remove(this, &UiTextLogic::ShowStartLevelText);
    _feature->HideStartTextEvent.Remove(this, &UiTextLogic::HideStartLevelText);
    _feature->SetCurrentLevelNameEvent.Remove(this, &UiTextLogic::SetCurrentLevelName);
    _feature->HideDragAndDropTextEvent.Remove(this, &UiTextLogic::HideDragAndDropText);
    _feature->SetFirstStageGuideEvent.Remove(this, &UiTextLogic::SetFirstStageGuide);
    _feature->SetSecondStageGuideEvent.Remove(this, &UiTextLogic::SetSecondStageGuide);
    _feature->SetThirdStageGuideEvent.Remove(this, &UiTextLogic::SetThirdStageGuide);
    _scrollBarUiFeature->UiItemsCountZero.Remove(this, &UiTextLogic::HideCaptionsOnWin);
}

void UiTextLogic::ShowStartLevelText() { SetActive(_feature->LevelNameText, true); }

void UiTextLogic::HideStartLevelText() {
    SetActive(_feature->LevelNameText, false);
    SetActive(_feature->DragToStartText, false);
}

void UiTextLogic::SetCurrentLevelName() {
    // The running number, not the template's name: it keeps counting across passes.
    _feature->LevelNameText->Text->text = "Level " + std::to_string(_levelFeature->LevelesLoadedData.LevelInfinityAmount);
}

void UiTextLogic::HideDragAndDropText() { SetActive(_feature->DragToStartText, false); }

// The victory plays where the captions stand (the emoji rises over the character and
// the camera closes in), and with gestures stopped a hint to drag would be false.
void UiTextLogic::HideCaptionsOnWin() {
    HideDragAndDropText();
    // Skips captions that are unassigned or not active. One that has already shrunk is still
    // active and is simply tweened to 0 again.
    for (const auto& caption : {_feature->FirstStageGO, _feature->SecondStageGO, _feature->ThirdStageGO})
        if (caption && caption->activeSelf()) Shrink(*caption);
}

// Switches the captions off at once, without a tween. All three references must be assigned.
void UiTextLogic::ResetGuide() {
    _feature->FirstStageGO->SetActive(false);
    _feature->SecondStageGO->SetActive(false);
    _feature->ThirdStageGO->SetActive(false);
}

void UiTextLogic::Grow(platform::GameObject& caption) const {
    // A caption may still have full scale from an earlier showing, so it is set to zero for the
    // tween to start from nothing.
    caption.transform().localScale = glm::vec3(0.0f);
    platform::tween::Scale(caption.transform(), 1.0f, _feature->GuideScaleTime)->SetEase(platform::Ease::OutBack);
}

void UiTextLogic::Shrink(platform::GameObject& caption) const {
    // InBack makes the caption swell slightly before it collapses. Whoever needs the object
    // inactive has to switch it off afterwards.
    platform::tween::Scale(caption.transform(), 0.0f, _feature->GuideScaleTime)->SetEase(platform::Ease::InBack);
}

void UiTextLogic::SetFirstStageGuide() {
    // Runs before the delay, so old captions vanish immediately while the first one appears only
    // after ChangeStageDelay.
    ResetGuide();
    StartRoutine(SetFirstStageGuideIE());
}

void UiTextLogic::SetSecondStageGuide() { StartRoutine(SetSecondStageGuideIE()); }

void UiTextLogic::SetThirdStageGuide() { StartRoutine(SetThirdStageGuideIE()); }

void UiTextLogic::RemoveThirdStageFromScreen() { StartRoutine(RemoveThirdStageFromScreenIE()); }

platform::Routine UiTextLogic::SetFirstStageGuideIE() {
    co_await platform::WaitForSeconds{_feature->ChangeStageDelay};
    _feature->FirstStageGO->SetActive(true);
    Grow(*_feature->FirstStageGO);
}

platform::Routine UiTextLogic::SetSecondStageGuideIE() {
    // The shrink runs during the wait, so GuideScaleTime should not exceed ChangeStageDelay, or
    // the caption is switched off midway. With 0.3 s and 1 s, it is gone after 0.3 s and the next
    // one starts growing at 1 s.
    Shrink(*_feature->FirstStageGO);
    co_await platform::WaitForSeconds{_feature->ChangeStageDelay};
    _feature->FirstStageGO->SetActive(false);
    _feature->SecondStageGO->SetActive(true);
    Grow(*_feature->SecondStageGO);
}

platform::Routine UiTextLogic::SetThirdStageGuideIE() {
    // Both earlier captions are shrunk, so this works whether the level comes from the first stage
    // or the second.
    Shrink(*_feature->FirstStageGO);
    Shrink(*_feature->SecondStageGO);
    co_await platform::WaitForSeconds{_feature->ChangeStageDelay};
    // Done ahead of the win check, so both earlier captions are switched off even when the third
    // is not shown.
    _feature->FirstStageGO->SetActive(false);
    _feature->SecondStageGO->SetActive(false);
    if (_levelFeature->IsLevelDone) co_return; // won meanwhile: the stage is over already
    _feature->ThirdStageGO->SetActive(true);
    Grow(*_feature->ThirdStageGO);
    StartRoutine(RemoveThirdStageFromScreenIE());
}

platform::Routine UiTextLogic::RemoveThirdStageFromScreenIE() {
    // Counted from the moment the third caption starts to grow: with a ChangeStageDelay of 1 s it
    // begins to shrink after 6 s. It then stays active at zero scale until ResetGuide switches it
    // off.
    co_await platform::WaitForSeconds{_feature->ChangeStageDelay + kThirdStageShownFor};
    Shrink(*_feature->ThirdStageGO);
}

} // namespace GAME::Ui
