#include "_GAME/SettingsUi/SettingsUiLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace GAME::SettingsUi {

void SettingsUiLogic::OnCreate() {
    _feature = Require<SettingsUiFeature>();
    _soundFeature = Require<CORE::Sound::SoundFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
}

void SettingsUiLogic::OnStart() {
    _feature->ShowSettingsPanelEvent.Add(this, &SettingsUiLogic::ShowSettingsPanel);
    _feature->HideSettingsPanelEvent.Add(this, &SettingsUiLogic::HideSettingsPanel);
    // The controls stay bound for the run.
    _feature->SettingIconButton->onClick.Add(this, [this] { _feature->ShowSettingsPanelEvent.Invoke(); });
    _feature->CloseSettingsButton->onClick.Add(this, [this] { _feature->HideSettingsPanelEvent.Invoke(); });
    _feature->CloseSettingOnPanelButton->onClick.Add(this, [this] { _feature->HideSettingsPanelEvent.Invoke(); });
    _feature->SoundToggleButton->onClick.Add(this, &SettingsUiLogic::ToggleSound);
}

void SettingsUiLogic::OnDisable() {
    _feature->ShowSettingsPanelEvent.Remove(this, &SettingsUiLogic::ShowSettingsPanel);
    _feature->HideSettingsPanelEvent.Remove(this, &SettingsUiLogic::HideSettingsPanel);
}

void SettingsUiLogic::ShowSettingsPanel() {
    _feature->SettingsPanel->SetActive(true);
    ToggleSoundPlayAnimation();
}

void SettingsUiLogic::HideSettingsPanel() { _feature->SettingsPanel->SetActive(false); }

void SettingsUiLogic::ToggleSound() {
    const bool turnOn = !_levelFeature->LevelesLoadedData.IsSoundOn;
    _levelFeature->SaveSoundPresetEvent.Invoke(turnOn);
    _soundFeature->SetVolumeEvent.Invoke(turnOn);
    ToggleSoundPlayAnimation(); // reads the state the store has just written
}

void SettingsUiLogic::ToggleSoundPlayAnimation() {
    const bool on = _levelFeature->LevelesLoadedData.IsSoundOn;
    _feature->SoundToggleBg->color = on ? kOnColor : kOffColor;
    if (_knobSlide) _knobSlide->Kill();
    _knobSlide = platform::tween::LocalMoveX(_feature->SoundTogglerImg->transform(), on ? kKnobOnX : kKnobOffX,
                                             kKnobSlideTime);
    _knobSlide->SetEase(platform::Ease::InOutBack);
}

} // namespace GAME::SettingsUi
