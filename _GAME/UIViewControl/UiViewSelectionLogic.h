#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }

namespace GAME::UIViewControl {

class UiViewControlFeature;

// Shows exactly one of the two full-screen views: the level list (home) or the
// gameplay view. Selecting the view that is already current hides and shows it again.
class UiViewSelectionLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void SelectLevelSelectionView();
    void SelectGameplayView();
    void ClearCurrentView();
    void ShowCurrentView();

    REFLECT(UiViewSelectionLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    UiViewControlFeature* _feature = nullptr;
};

} // namespace GAME::UIViewControl
