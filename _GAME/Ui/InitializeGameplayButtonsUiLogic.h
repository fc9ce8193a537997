#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace CORE::Main { class MainFeature; }
namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Analytics { class GameAnalyticsFeature; }
namespace GAME::ChangeMaterialUi { class ChangeMaterialUiFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::UIViewControl { class UiViewControlFeature; }

namespace GAME::Ui {

class UIFeature;

// The gameplay view's buttons: restart, home and next level. Binds them once, on the
// first frame with a live level, and reveals the next-level button a while after a win.
class InitializeGameplayButtonsUiLogic final : public platform::Component {
public:
    static constexpr float kRevealDelayWithSecondStage = 5.5f; // seconds: the close-up takes longer
    static constexpr float kRevealDelay = 1.5f;

    void OnCreate() override;
    void OnUpdate() override;

    void Initialize();
    void ShowNextLevelButton();
    void HideNextLevelButton();
    void ReloadLevel();
    void NextLevelButton();
    void HomeButton();

    REFLECT(InitializeGameplayButtonsUiLogic)

private:
    platform::Routine ShowNextLevelButtonIE();
    // A reveal still waiting belongs to the level that was won: once that level is
    // respawned, replaced or left, the button must not appear over another one.
    void CancelNextLevelReveal();

    CORE::Main::MainFeature* _main = nullptr;
    UIFeature* _feature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUiFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::UIViewControl::UiViewControlFeature* _uiViewControlFeature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr;
    GAME::ChangeMaterialUi::ChangeMaterialUiFeature* _changeMaterialUiFeature = nullptr;
    GAME::Analytics::GameAnalyticsFeature* _gameAnalyticsFeature = nullptr;
};

} // namespace GAME::Ui
