#pragma once

#include <vector>

#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::Basket {

// The clean-up stage: the rubbish still in the room and the slots of the stage.
class BasketFeature final : public platform::Component {
public:
    std::vector<platform::Ref<GAME::Item::ItemRef>> TrashItemsOnSceen; // rebuilt at every level spawn
    float BlindTrashItemsSpeed = 0.0f; // seconds: each half of a glow pulse

    platform::Slot<> BasketMoveAwayEvent;
    platform::Slot<platform::Ref<GAME::Item::ItemRef>> DeleteItemFromTrashArrEvent; // the item gone into the basket
    platform::Slot<> AddTrashElementsEvent;
    platform::Slot<> CheckIsTrashItemsEvent; // nothing invokes it

    REFLECT(BasketFeature, TrashItemsOnSceen, BlindTrashItemsSpeed, BasketMoveAwayEvent, DeleteItemFromTrashArrEvent,
            AddTrashElementsEvent, CheckIsTrashItemsEvent)
};

} // namespace GAME::Basket
