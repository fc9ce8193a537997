#pragma once

#include <vector>

#include "_GAME/Item/ItemData.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::Item {

// The item under the finger and the slots of the items subsystem. At most one item
// is under the finger at a time; the room drag and the bar drag set and clear it.
class ItemFeature final : public platform::Component {
public:
    platform::Ref<ItemRef> reference;                    // the item under the finger, or none
    std::vector<platform::Ref<ItemRef>> AddedItemsOnScreen; // items brought in from the bar this level, in creation order
    ItemData data;
    std::vector<platform::Ref<SnapRef>> RoadSnapPlaces;  // the current level's Snaps, handed over at every spawn
    platform::Ref<SnapRef> NearestSnap;                  // declared; the snapping logic keeps its own
    platform::Ref<ItemRef> draggingitem;                 // follows reference during a room drag; nothing reads it
    float SnapDistance = 0.0f;                           // world units: closer than this, an item is drawn onto its place
    platform::LayerMask RayItemHitLayer;                 // what the room drag's rays hit
    platform::LayerMask RayUiHitLayer;                   // what the bar drag's rays hit

    platform::Slot<> ReferenceChangedEvent;              // after a drag has set reference
    platform::Slot<> OutReferenceChangedEvent;           // before a drag clears reference
    platform::Slot<bool> ChangeIndicationModeEvent;      // can-place
    platform::Slot<> CallHardSnap;                       // nothing handles it

    bool IsItemCollision = false;                        // the item under the finger overlaps another collider
    bool ItemCanBePlaced = true;                         // result of the last placement indication
    platform::LayerMask RotationLayer;                   // what the rotation rays hit

    platform::Slot<> TurnOnItemsTriggerEvent;
    platform::Slot<> TurnOffItemsTriggerEvent;
    platform::Slot<> ClearAddedItemsEvent;

    REFLECT(ItemFeature, reference, AddedItemsOnScreen, data, RoadSnapPlaces, NearestSnap, draggingitem, SnapDistance,
            RayItemHitLayer, RayUiHitLayer, ReferenceChangedEvent, OutReferenceChangedEvent, ChangeIndicationModeEvent,
            CallHardSnap, IsItemCollision, ItemCanBePlaced, RotationLayer, TurnOnItemsTriggerEvent,
            TurnOffItemsTriggerEvent, ClearAddedItemsEvent)
};

} // namespace GAME::Item
