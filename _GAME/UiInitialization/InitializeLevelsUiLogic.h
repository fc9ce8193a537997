#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::Level { class LevelFeature; struct LevelStoreData; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::UIViewControl { class UiViewControlFeature; }

namespace GAME::UiInitialization {

class UiInitializationFeature;
class LevelSeletionUiRef;

// Builds the level list of the home view: one entry per progress entry. Pressing an
// unlocked entry starts its level and switches to the gameplay view. Built once after
// the progress record is loaded and again after every finished level.
class InitializeLevelsUiLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Initialize();
    void SpawnViewLevelsElements();
    void ClearSpawnViewLevelsElements();

    REFLECT(InitializeLevelsUiLogic)

private:
    // Number, picture, lock and marks of one entry (LevelEntryViewRef), if it has them.
    static void ShowEntry(const LevelSeletionUiRef& element, const GAME::Level::LevelStoreData& entry, int number);

    CORE::Main::MainFeature* _main = nullptr;
    UiInitializationFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::UIViewControl::UiViewControlFeature* _uiViewControlFeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUIFeature = nullptr; // looked up; not used
};

} // namespace GAME::UiInitialization
