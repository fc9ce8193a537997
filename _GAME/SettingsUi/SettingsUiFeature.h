#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace GAME::SettingsUi {

// The settings panel with its two switches: sound on/off and haptics on/off.
class SettingsUiFeature final : public platform::Component {
public:
    platform::Ref<platform::Button> SettingIconButton;         // opens the panel
    platform::Ref<platform::GameObject> SettingsPanel;
    platform::Ref<platform::Button> CloseSettingsButton;
    platform::Ref<platform::Button> CloseSettingOnPanelButton; // a second close control, on the panel
    platform::Ref<platform::Image> ToggleBgTamplate;           // declared; nothing uses it
    platform::Ref<platform::Image> SoundToggleBg;              // switch background; its colour shows the state
    platform::Ref<platform::Image> SoundTogglerImg;            // switch knob; its local x shows the state
    platform::Ref<platform::Button> SoundToggleButton;
    platform::Ref<platform::Image> VibrationToggleBg;          // haptics switch background
    platform::Ref<platform::Image> VibrationTogglerImg;        // haptics switch knob
    platform::Ref<platform::Button> VibrationToggleButton;

    platform::Slot<> ShowSettingsPanelEvent;
    platform::Slot<> HideSettingsPanelEvent;

    REFLECT(SettingsUiFeature, SettingIconButton, SettingsPanel, CloseSettingsButton, CloseSettingOnPanelButton,
            ToggleBgTamplate, SoundToggleBg, SoundTogglerImg, SoundToggleButton, VibrationToggleBg,
            VibrationTogglerImg, VibrationToggleButton, ShowSettingsPanelEvent,
            HideSettingsPanelEvent)
};

} // namespace GAME::SettingsUi
