#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::Guide { class GuideFeature; }
namespace GAME::Item { class ItemFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::ScrollBarUI {

class ScrollBarUIFeature;

// Fills the item bar with the current level's entries, empties it, shows and hides it.
// A level is filled at every spawn and stays hidden until its last stage begins.
class InitializeScrollBarItems final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void InitializeUiBarItems();
    void ClearInitializeUiBarItems();
    void ShowScrollBar();
    void HideScrollBar();

    REFLECT(InitializeScrollBarItems)

private:
    ScrollBarUIFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    GAME::Guide::GuideFeature* _guideFeature = nullptr;
};

} // namespace GAME::ScrollBarUI
