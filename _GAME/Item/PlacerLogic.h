#pragma once

#include <vector>

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace CORE::Main { class MainFeature; }
namespace CORE::Sound { class SoundFeature; }
namespace GAME::Basket { class BasketFeature; }
namespace GAME::DragAndDrop { class DragAndDropFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::Vibration { class VibrationGameFeature; }

namespace GAME::Item {

class ItemFeature;

// Draws items onto snap places. Every frame the item under the finger, if it may only
// stand on snap places, is pulled onto its nearest free place once it is close enough
// (the soft snap): rubbish only onto the basket's place, anything else only onto the
// room's places. At the end of a room drag, rubbish close enough to the basket's place
// goes into the basket: it jumps there, leaves the rubbish list, flies inside while
// shrinking and is destroyed (the basket snap); any other item released on a place
// settles onto it.
//
// An item left on a place holds it: the place is busy and draws no other item until
// its item is left on another place or is gone (it dies with its level). While the
// item is under the finger its own place still counts as free for it, so it can go
// back there.
class PlacerLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void TrashItemsSnapDetection();
    void BasketHardSnap(); // first step of every room-drag release
    void HoldPlace();      // a bar item stays in the room: it holds the place it sits on
    platform::Routine MoveAndScaleItemAfterSnaped(platform::Ref<ItemRef> item, platform::Ref<SnapRef> nearsetSnap);

    REFLECT(PlacerLogic)

private:
    struct Hold {
        platform::Ref<SnapRef> place;
        platform::Ref<ItemRef> item;
    };
    bool IsBasketPlace(const SnapRef& place) const;
    bool IsFreeFor(const SnapRef& place, const ItemRef& item) const;
    bool Fits(const SnapRef& place, const ItemRef& item) const; // the right kind of place, free for it
    void Occupy(SnapRef& place, ItemRef& item);
    void ReleaseGoneHolds();
    void SettleOnPlace(ItemRef& item);

    CORE::Main::MainFeature* _main = nullptr;
    ItemFeature* _feature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUiFeature = nullptr; // looked up; not used
    GAME::DragAndDrop::DragAndDropFeature* _dragAndDropFeature = nullptr;
    GAME::Basket::BasketFeature* _basketFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Vibration::VibrationGameFeature* _vibrationGameFeature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr; // may be absent: then snaps are silent
    // Nearest fitting place of the latest search that found one; kept across frames,
    // items and levels, and what the basket snap and the holds measure against.
    platform::Ref<SnapRef> _nearestSnap;
    std::vector<Hold> _holds; // places made busy by the items left on them
    // The latest pull of the item under the finger. Only one pulls at a time, and it
    // stops once the item is out of reach, so a place the finger has left does not
    // drag the item back; after a release it runs on and lands the item.
    platform::TweenHandle _pull;
    platform::Ref<ItemRef> _pulled;
};

} // namespace GAME::Item
