#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::SettingsUi { class SettingsUiFeature; }
namespace GAME::Ui { class UIFeature; }

namespace GAME::UIViewControl {

class UiViewControlFeature;

// Escape is the phone's back button: it closes the settings panel if it is open, else
// leaves the gameplay view for the level list (as the home button does), else quits
// (with the quit save). One step a press.
class BackKeyLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    REFLECT(BackKeyLogic)

private:
    UiViewControlFeature* _views = nullptr;
    GAME::SettingsUi::SettingsUiFeature* _settings = nullptr;
    GAME::Ui::UIFeature* _ui = nullptr;
};

} // namespace GAME::UIViewControl
