/*
 * Fires ItemFeature's events in a freshly built GameWorld and checks what they do to the items
 * listed in AddedItemsOnScreen. The trigger events are expected to act on the listed items only
 * while MainFeature's data is initialized and ItemFeature's reference is set. The clear event must
 * empty the list without destroying the item it held.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "support/GameWorld.h"

using GAME::Item::ItemFeature;
using GAME::Item::ItemRef;
using testsupport::GameWorld;

namespace {

ItemRef& ItemNamed(GameWorld& world, const std::string& name) {
    platform::GameObject* object = world.scene().Find(name);
    // Throws instead of returning null, so callers can use the reference unchecked while the
    // object lives.
    if (!object || !object->GetComponent<ItemRef>()) throw std::runtime_error("no item " + name);
    return *object->GetComponent<ItemRef>();
}

// Results keep the order of the items passed in; each needs a live BoxCollider, which is
// dereferenced unchecked.
std::vector<bool> Triggers(const std::vector<ItemRef*>& items) {
    std::vector<bool> out;
    for (ItemRef* item : items) out.push_back(item->BoxCollider->isTrigger);
    return out;
}

// The room's furniture stands in for items brought in from the bar earlier in the
// level, and a destroyed item for one whose drag sent it back.
TEST(ItemControl, BarDragTurnsEveryAddedItemIntoATriggerOnlyWhileAnItemIsUnderTheFinger) {
    struct Case {
        const char* what;
        bool mainInitialized;
        bool itemUnderFinger;
        bool switches;
    };
    const Case cases[] = {
        {"bar drag in progress", true, true, true},
        {"nothing under the finger", true, false, false},
        {"before start-up", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps the reference and list set by one case out of the next.
        GameWorld world;
        world.Frames(3);
        auto& items = world.Feature<ItemFeature>();
        auto& main = world.Feature<CORE::Main::MainFeature>();
        ItemRef& bed = ItemNamed(world, "Bed");
        ItemRef& chair = ItemNamed(world, "Armchair");
        platform::GameObject* goneObject = world.scene().CreateGameObject("Gone");
        const platform::Ref<ItemRef> gone(goneObject->AddComponent<ItemRef>());
        gone->BoxCollider = platform::Ref<platform::BoxCollider>(goneObject->AddComponent<platform::BoxCollider>());
        world.scene().Destroy(goneObject);
        world.Frames(1);
        // The dead entry sits between two live ones, so handling that stopped at it would leave
        // the chair unswitched.
        items.AddedItemsOnScreen = {platform::Ref<ItemRef>(&bed), gone, platform::Ref<ItemRef>(&chair)};
        ASSERT_FALSE(items.AddedItemsOnScreen[1]);

        main.data.initialized = c.mainInitialized;
        if (c.itemUnderFinger) items.reference = platform::Ref<ItemRef>(&chair); // the new item is in the list too
        items.TurnOnItemsTriggerEvent.Invoke();
        const std::vector<bool> on{c.switches, c.switches};
        EXPECT_EQ(Triggers({&bed, &chair}), on);

        // Solid again at the drag's end (under the same guard).
        bed.BoxCollider->isTrigger = chair.BoxCollider->isTrigger = true;
        items.TurnOffItemsTriggerEvent.Invoke();
        // When the guard blocks the event, the colliders forced to true above stay so, giving
        // {true, true}; otherwise {false, false}.
        const std::vector<bool> off{!c.switches, !c.switches};
        EXPECT_EQ(Triggers({&bed, &chair}), off);
        main.data.initialized = true;
    }
}

TEST(ItemControl, ClearingForgetsTheAddedItemsButLeavesThemInTheRoom) {
    GameWorld world;
    world.Frames(3);
    auto& items = world.Feature<ItemFeature>();
    ItemRef& bed = ItemNamed(world, "Bed");
    items.AddedItemsOnScreen = {platform::Ref<ItemRef>(&bed)};

    items.ClearAddedItemsEvent.Invoke();
    // Lets a frame pass so that a destruction deferred by the event would show in the lookup
    // below.
    world.Frames(1);
    EXPECT_TRUE(items.AddedItemsOnScreen.empty());
    EXPECT_NE(world.scene().Find("Bed"), nullptr);
}

} // namespace
