#pragma once

#include <string>

#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }
namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Item { class ItemFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::UiInitialization { class UiInitializationFeature; }
namespace GAME::Ui { class UIFeature; }
namespace GAME::Environment { class EnvironmentFeature; }
namespace GAME::Basket { class BasketFeature; }
namespace GAME::Character { class CharacterFeature; }
namespace GAME::Guide { class GuideFeature; }
namespace GAME::UIViewControl { class UiViewControlFeature; }
namespace GAME::Analytics { class GameAnalyticsFeature; }

namespace GAME::Level {

// Decides which level is live: starts the saved current level, spawns a chosen one,
// restarts, goes home and advances (wrapping to "Level 1" and counting the passes).
// Keeps no state of its own; everything lives in LevelFeature.
class LevelInitialize final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void InitializeStartLevel();
    std::string ReturnCurrentLevelName() const;
    platform::Ref<LevelRef> ReturnLevelByName(const std::string& levelName) const;
    void Initialize(platform::Ref<LevelRef> levelRef);
    void SpawnLevel();
    void ResetInitialization();
    void SpawnNextLevel();
    void SetNextlevel(const platform::Ref<LevelRef>& currentLevel, const platform::Ref<LevelRef>& nextLevel);
    platform::Ref<LevelRef> ReturnNextLevel() const;

    REFLECT(LevelInitialize)

private:
    // Instantiates a template at the top of the scene and moves its root onto its own SpawnPos.
    LevelRef* InstantiateLevel(const platform::Ref<LevelRef>& levelTemplate);
    void DestroyLiveLevel();

    CORE::Main::MainFeature* _main = nullptr;
    LevelFeature* _feature = nullptr;
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUI = nullptr;
    GAME::UiInitialization::UiInitializationFeature* _uiInitializationFeature = nullptr;
    GAME::Ui::UIFeature* _uiFeature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr;
    GAME::Environment::EnvironmentFeature* _environmentFeature = nullptr;
    GAME::Basket::BasketFeature* _basketFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr;
    GAME::Guide::GuideFeature* _guideFeature = nullptr;
    GAME::UIViewControl::UiViewControlFeature* _uiViewControlFeature = nullptr;
    GAME::Analytics::GameAnalyticsFeature* _gameAnalyticsFeature = nullptr;
};

} // namespace GAME::Level
