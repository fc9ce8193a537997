#pragma once

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::Basket { class BasketFeature; }
namespace GAME::DragAndDrop { class DragAndDropFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::Vibration { class VibrationGameFeature; }

namespace GAME::Item {

class ItemFeature;

// Draws items onto snap places. Every frame the item under the finger, if it may only
// stand on snap places, is pulled onto its nearest free place once it is close enough
// (the soft snap). At the end of a room drag such an item close enough to its place
// goes into the basket: it jumps there, leaves the rubbish list, flies inside while
// shrinking and is destroyed (the basket snap).
class PlacerLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void TrashItemsSnapDetection();
    void BasketHardSnap(); // first step of every room-drag release
    platform::Routine MoveAndScaleItemAfterSnaped(platform::Ref<ItemRef> item, platform::Ref<SnapRef> nearsetSnap);

    REFLECT(PlacerLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    ItemFeature* _feature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUiFeature = nullptr; // looked up; not used
    GAME::DragAndDrop::DragAndDropFeature* _dragAndDropFeature = nullptr;
    GAME::Basket::BasketFeature* _basketFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Vibration::VibrationGameFeature* _vibrationGameFeature = nullptr;
    // Nearest free place of the latest search that found one; kept across frames,
    // items and levels, and what the basket snap measures against.
    platform::Ref<SnapRef> _nearestSnap;
};

} // namespace GAME::Item
