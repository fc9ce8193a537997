#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }

namespace GAME::Item {

class ItemFeature;

// Switches the colliders of the items brought in from the bar between trigger and
// solid for the span of a bar drag, so the new item can be moved through them, and
// forgets those items when the bar is filled for a new level.
class ItemContolLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void TurnOnTtemTrigger();
    void TurnOffTtemTrigger();
    void ClearAddedItems();

    REFLECT(ItemContolLogic)

private:
    void SetAddedItemsTrigger(bool isTrigger);

    CORE::Main::MainFeature* _main = nullptr;
    ItemFeature* _feature = nullptr;
};

} // namespace GAME::Item
