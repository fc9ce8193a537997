/*
 * Switches the colliders of the items in the feature's AddedItemsOnScreen list between trigger and
 * solid, and empties that list, each on a slot of the feature. Both switches run the same loop
 * with a different flag. Once the list is cleared, a later switch no longer reaches the items it
 * held.
 */
#include "_GAME/Item/ItemContolLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Item {

void ItemContolLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<ItemFeature>();
}

void ItemContolLogic::OnStart() {
    _feature->TurnOnItemsTriggerEvent.Add(this, &ItemContolLogic::TurnOnTtemTrigger);
    _feature->TurnOffItemsTriggerEvent.Add(this, &ItemContolLogic::TurnOffTtemTrigger);
    _feature->ClearAddedItemsEvent.Add(this, &ItemContolLogic::ClearAddedItems);
}

void ItemContolLogic::OnDisable() {
    _feature->TurnOnItemsTriggerEvent.Remove(this, &ItemContolLogic::TurnOnTtemTrigger);
    _feature->TurnOffItemsTriggerEvent.Remove(this, &ItemContolLogic::TurnOffTtemTrigger);
    _feature->ClearAddedItemsEvent.Remove(this, &ItemContolLogic::ClearAddedItems);
}

void ItemContolLogic::TurnOnTtemTrigger() { SetAddedItemsTrigger(true); }

void ItemContolLogic::TurnOffTtemTrigger() { SetAddedItemsTrigger(false); }

void ItemContolLogic::ClearAddedItems() {
    // References only: the items stay in the room.
    _feature->AddedItemsOnScreen.clear();
}

// Acts only while an item is under the finger: with no reference the colliders keep their state,
// so a drag has to invoke the turn-off slot before it clears the reference.
void ItemContolLogic::SetAddedItemsTrigger(bool isTrigger) {
    if (!_main->data.initialized || !_feature->reference) return;
    for (const auto& item : _feature->AddedItemsOnScreen) {
        // An entry dies with its level or when its drag sends it back; skip it quietly.
        if (!item || !item->BoxCollider) continue;
        item->BoxCollider->isTrigger = isTrigger;
    }
}

} // namespace GAME::Item
