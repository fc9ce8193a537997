/*
 * Opens and closes the settings panel and flips its sound and haptics switches. The open and close
 * buttons go through the feature's slots, so other code can use the same route, as the back key
 * does for closing. Each toggle works out the opposite of the stored state, sends it out through
 * slots, and then redraws the switch from the stored state rather than from the value it sent.
 * Both switches share one drawing routine but keep separate slide handles, so flipping one does
 * not stop the other's slide.
 */
#include "_GAME/SettingsUi/SettingsUiLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace GAME::SettingsUi {

void SettingsUiLogic::OnCreate() {
    _feature = Require<SettingsUiFeature>();
    _soundFeature = Require<CORE::Sound::SoundFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _vibrationFeature = Require<CORE::Vibration::VibrationFeature>();
}

void SettingsUiLogic::OnStart() {
    _feature->ShowSettingsPanelEvent.Add(this, &SettingsUiLogic::ShowSettingsPanel);
    _feature->HideSettingsPanelEvent.Add(this, &SettingsUiLogic::HideSettingsPanel);
    // The controls stay bound for the run.
    _feature->SettingIconButton->onClick.Add(this, [this] { _feature->ShowSettingsPanelEvent.Invoke(); });
    _feature->CloseSettingsButton->onClick.Add(this, [this] { _feature->HideSettingsPanelEvent.Invoke(); });
    _feature->CloseSettingOnPanelButton->onClick.Add(this, [this] { _feature->HideSettingsPanelEvent.Invoke(); });
    _feature->SoundToggleButton->onClick.Add(this, &SettingsUiLogic::ToggleSound);
    if (_feature->VibrationToggleButton) _feature->VibrationToggleButton->onClick.Add(this, &SettingsUiLogic::ToggleVibration);
}

void SettingsUiLogic::OnDisable() {
    _feature->ShowSettingsPanelEvent.Remove(this, &SettingsUiLogic::ShowSettingsPanel);
    _feature->HideSettingsPanelEvent.Remove(this, &SettingsUiLogic::HideSettingsPanel);
}

void SettingsUiLogic::ShowSettingsPanel() {
    _feature->SettingsPanel->SetActive(true);
    // The switches are redrawn at each opening, so they match a state that changed while the panel
    // was closed.
    ToggleSoundPlayAnimation();
    ToggleVibrationPlayAnimation();
}

void SettingsUiLogic::HideSettingsPanel() { _feature->SettingsPanel->SetActive(false); }

void SettingsUiLogic::ToggleSound() {
    const bool turnOn = !_levelFeature->LevelesLoadedData.IsSoundOn;
    _levelFeature->SaveSoundPresetEvent.Invoke(turnOn);
    _soundFeature->SetVolumeEvent.Invoke(turnOn);
    ToggleSoundPlayAnimation(); // reads the state the store has just written
}

void SettingsUiLogic::ToggleSoundPlayAnimation() {
    ShowSwitch(*_feature->SoundToggleBg, *_feature->SoundTogglerImg, _levelFeature->LevelesLoadedData.IsSoundOn,
               _knobSlide);
}

void SettingsUiLogic::ToggleVibration() {
    // Any volume other than exactly 0 counts as on: at 0.5 the toggle sends Off, at 0 it sends On.
    const bool turnOn = _vibrationFeature->data.currentVibrationVolume == 0.0f;
    _vibrationFeature->events.OnChangeVibrationState.Invoke(turnOn ? CORE::Vibration::VibrationState::On
                                                                   : CORE::Vibration::VibrationState::Off);
    // Relies on the slot's handler having updated currentVibrationVolume by now; otherwise the
    // switch would show the old state.
    ToggleVibrationPlayAnimation();
}

void SettingsUiLogic::ToggleVibrationPlayAnimation() {
    // The haptics switch may be absent from the panel; then there is nothing to draw.
    if (!_feature->VibrationToggleBg || !_feature->VibrationTogglerImg) return;
    ShowSwitch(*_feature->VibrationToggleBg, *_feature->VibrationTogglerImg,
               _vibrationFeature->data.currentVibrationVolume != 0.0f, _vibrationKnobSlide);
}

void SettingsUiLogic::ShowSwitch(platform::Image& background, platform::Image& knob, bool on,
                                 platform::TweenHandle& slide) {
    background.color = on ? kOnColor : kOffColor;
    // A slide still under way is stopped first, or after quick taps two tweens would pull the same
    // knob towards opposite ends.
    if (slide) slide->Kill();
    slide = platform::tween::LocalMoveX(knob.transform(), on ? kKnobOnX : kKnobOffX, kKnobSlideTime);
    // This ease pulls back before the move and overshoots before settling, so the knob's x briefly
    // leaves the range from -57 to -9.
    slide->SetEase(platform::Ease::InOutBack);
}

} // namespace GAME::SettingsUi
