#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemWorld.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelRef.h"

using GAME::Item::ItemRef;
using GAME::Item::ItemType;
using GAME::Item::SnapRef;
using itemtest::ItemObject;
using itemtest::ItemWorld;

namespace {

const glm::vec3 kBasket{10.0f, 0.0f, 0.0f};
const glm::vec3 kPlaceA{0.0f, 0.0f, 0.0f};
const glm::vec3 kPlaceB{4.0f, 0.0f, 0.0f};
const glm::vec3 kAway{-20.0f, 0.0f, 0.0f};

// A level with a basket and its place, two room places A and B, one piece of rubbish
// and two furnishing items, all snap-only and out of every place's reach at first.
// SnapDistance is 1.5, the basket's reach 5: wide enough to swallow a furnishing item
// released on a room place next to it, were it let.
struct Room {
    ItemWorld world{Objects()};
    SnapRef& basketPlace = world.On<SnapRef>("Level/Basket/Snap");
    SnapRef& a = world.On<SnapRef>("Level/Place A");
    SnapRef& b = world.On<SnapRef>("Level/Place B");
    int snapSounds = 0, basketSounds = 0;

    static platform::Json Objects() {
        auto place = [](const std::string& name, glm::vec3 at) {
            return platform::Json{{"name", name},
                                  {"position", {at.x, at.y, at.z}},
                                  {"components", {{{"type", "SnapRef"}, {"Transform", "Level/" + name}}}}};
        };
        platform::Json level = platform::Json::parse(R"({"name": "Level",
            "components": [{"type": "LevelRef", "Basket": "Level/Basket",
                "Snaps": ["Level/Basket/Snap", "Level/Place A", "Level/Place B"]}],
            "children": [{"name": "Basket", "position": [10, 0, 0],
                "components": [{"type": "BasketRef", "Transform": "Level/Basket", "SnapeDistance": 5}],
                "children": [{"name": "Snap",
                    "components": [{"type": "SnapRef", "Transform": "Level/Basket/Snap", "MoveToT": "Level/Basket/Snap"}]}]}]})");
        level["children"].push_back(place("Place A", kPlaceA));
        level["children"].push_back(place("Place B", kPlaceB));
        return {level, ItemObject("Trash", kAway, "ItemTrash"), ItemObject("Lamp", kAway), ItemObject("Plant", kAway + kAway)};
    }

    Room() {
        for (const char* name : {"Trash", "Lamp", "Plant"}) Item(name).CanIteractionWithType = {ItemType::OnlySnaps};
        world.level().currentLevel = platform::Ref<GAME::Level::LevelRef>(&world.On<GAME::Level::LevelRef>("Level"));
        world.items().RoadSnapPlaces = world.level().currentLevel->Snaps;
        world.sound().PlaySnapItemSoundEvent.Add(this, [this] { ++snapSounds; });
        world.sound().PlayTrashInBasketSoundEvent.Add(this, [this] { ++basketSounds; });
    }

    ItemRef& Item(const std::string& name) { return world.On<ItemRef>(name); }
    float From(const std::string& name, const SnapRef& place) {
        return glm::distance(Item(name).transform().position(), place.transform().position());
    }
    // Picks the item and lets it go where places draw it, as the bar drag does (it
    // stops moving an item that a place has drawn in).
    void Hold(const std::string& name, glm::vec3 at) {
        ItemRef& item = Item(name);
        item.transform().SetPosition(at);
        world.Pick(item);
        world.Seconds(0.5f);
    }
    // The room drag's finger instead puts the held item at `at` every frame, against
    // any place's pull.
    void Carry(const std::string& name, glm::vec3 at) {
        for (int i = 0; i < 20; ++i) {
            Item(name).transform().SetPosition(at);
            world.Steps(1);
        }
    }
    // A bar drag that ends with its item placeable: the item stays and claims its place.
    void LeaveFromBar() {
        ASSERT_TRUE(world.items().ItemCanBePlaced);
        world.items().CallHardSnap.Invoke();
        world.Drop();
    }
    // The end of a room drag.
    void ReleaseRoomDrag() {
        world.drag().DragAndDropEndEvent.Invoke();
        world.Drop();
        world.Seconds(0.5f);
    }
};

TEST(PlaceHold, APlaceHeldByItsItemDrawsNoOtherUntilTheItemLeavesIt) {
    Room r;
    r.Hold("Lamp", {0.6f, 0.0f, 0.0f});
    EXPECT_LT(r.From("Lamp", r.a), 0.05f);
    EXPECT_EQ(r.snapSounds, 1); // once when the place takes hold, not every frame
    r.LeaveFromBar();
    EXPECT_TRUE(r.a.IsBusy);
    EXPECT_FALSE(r.b.IsBusy);

    // A second item next to the taken place is not drawn onto it.
    const glm::vec3 besideA{1.0f, 0.0f, 0.6f};
    r.Hold("Plant", besideA);
    EXPECT_FALSE(r.Item("Plant").ItemOnTheRightPlace);
    EXPECT_LT(glm::distance(r.Item("Plant").transform().position(), besideA), 0.01f);
    EXPECT_FALSE(r.world.items().ItemCanBePlaced);
    r.world.Drop();

    // The lamp, taken up again, may go back onto its own place...
    r.Hold("Lamp", {0.5f, 0.0f, 0.3f});
    EXPECT_TRUE(r.Item("Lamp").ItemOnTheRightPlace);
    EXPECT_LT(r.From("Lamp", r.a), 0.05f);
    // ...or be moved to the other one: left there, it settles and holds it instead.
    r.Carry("Lamp", {3.4f, 0.0f, 0.4f});
    EXPECT_TRUE(r.Item("Lamp").ItemOnTheRightPlace);
    r.ReleaseRoomDrag();
    EXPECT_LT(r.From("Lamp", r.b), 0.05f);
    EXPECT_TRUE(r.Item("Lamp").CanBeMovement); // moved again, not swallowed by the basket
    EXPECT_TRUE(r.b.IsBusy);
    EXPECT_FALSE(r.a.IsBusy);

    // The freed place now draws the plant.
    r.Hold("Plant", besideA);
    EXPECT_LT(r.From("Plant", r.a), 0.05f);
    r.LeaveFromBar();
    EXPECT_TRUE(r.a.IsBusy);

    // An item that is gone (its level went) frees its place.
    r.world.scene().Destroy(&r.Item("Lamp").gameObject());
    r.world.Steps(2);
    EXPECT_FALSE(r.b.IsBusy);
    EXPECT_TRUE(r.a.IsBusy);
    EXPECT_EQ(r.basketSounds, 0);
}

struct KindCase {
    const char* name;
    const char* item;
    glm::vec3 at; // in reach of one place only
    bool drawn;
};

// Rubbish belongs in the basket and furnishing in the room: neither is drawn onto the
// other's place.
TEST(PlaceHold, RubbishIsDrawnOnlyToTheBasketAndFurnishingOnlyToTheRoom) {
    const std::vector<KindCase> cases = {
        {"rubbish by the basket", "Trash", kBasket + glm::vec3(0.6f, 0, 0), true},
        {"rubbish by a room place", "Trash", kPlaceA + glm::vec3(0.6f, 0, 0), false},
        {"furnishing by the basket", "Lamp", kBasket + glm::vec3(0.6f, 0, 0), false},
        {"furnishing by a room place", "Lamp", kPlaceA + glm::vec3(0.6f, 0, 0), true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Room r;
        r.Hold(c.item, c.at);
        EXPECT_EQ(r.Item(c.item).ItemOnTheRightPlace, c.drawn);
        EXPECT_EQ(glm::distance(r.Item(c.item).transform().position(), c.at) > 0.5f, c.drawn);
        EXPECT_EQ(r.snapSounds, c.drawn ? 1 : 0);
        // Released there: only rubbish on the basket goes in.
        const platform::Ref<ItemRef> alive(&r.Item(c.item));
        r.ReleaseRoomDrag();
        const bool swallowed = c.drawn && std::string(c.item) == "Trash";
        EXPECT_EQ(r.basketSounds, swallowed ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(alive), !swallowed);
        EXPECT_FALSE(r.basketPlace.IsBusy);
    }
}

} // namespace
