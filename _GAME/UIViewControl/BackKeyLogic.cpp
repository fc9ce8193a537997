/*
 * Checks for Escape each frame and runs the first case that applies. Closing the panel and going
 * home use the same slots as the on-screen buttons, so both routes share their handlers.
 */
#include "_GAME/UIViewControl/BackKeyLogic.h"

#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/Ui/GameplayViewRef.h"
#include "_GAME/Ui/SimpleButtonRef.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace GAME::UIViewControl {

void BackKeyLogic::OnCreate() {
    _views = Require<UiViewControlFeature>();
    _settings = Require<GAME::SettingsUi::SettingsUiFeature>();
    _ui = Require<GAME::Ui::UIFeature>();
}

void BackKeyLogic::OnUpdate() {
    if (!scene().input.GetKeyDown("Escape")) return;

    // A panel under an inactive parent does not count as open, and the press goes on to the next
    // case.
    if (_settings->SettingsPanel && _settings->SettingsPanel->activeInHierarchy()) {
        _settings->HideSettingsPanelEvent.Invoke();
        return;
    }
    // The null test keeps two empty references from comparing equal and passing for gameplay.
    const bool inGameplay = _views->CurrentView && _views->CurrentView == _views->GameplayView;
    const GAME::Ui::GameplayViewRef* view = _ui->reference.Get();
    // Without a usable home button the press falls through to quitting, even in gameplay.
    if (inGameplay && view && view->HomeButton && view->HomeButton->Button) {
        // The home button's own path: the level goes, the level list shows.
        view->HomeButton->Button->onClick.Invoke();
        return;
    }
    platform::Log::Info("back: quit");
    platform::Application::Quit();
}

} // namespace GAME::UIViewControl
