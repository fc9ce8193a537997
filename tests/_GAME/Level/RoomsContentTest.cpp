// The shipped rooms as content: what each one gives a player to do.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "platform/core/GameObject.h"
#include "support/GameWorld.h"

namespace {

// Visits the given object first and then its children depth first, so the room's root is included
// as well.
void Walk(const platform::Transform& t, const std::function<void(const platform::GameObject&)>& visit) {
    visit(t.gameObject());
    for (const platform::Transform* child : t.children()) Walk(*child, visit);
}

TEST(RoomsContent, EveryRoomHasRubbishABasketACharacterAndBarItemsAndItsFurnitureStaysPut) {
    // No frame is run: the checks read the templates in AllLevels as authored, not a spawned
    // level.
    testsupport::GameWorld world;
    const auto& levels = world.Feature<GAME::Level::LevelFeature>().AllLevels;
    EXPECT_GE(levels.size(), 12u);
    // These sets span all rooms. insert().second is false for a value already there, which is how
    // a repeated name or background is caught.
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> backgrounds;
    std::size_t withMaterialStage = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE(level->Name);
        EXPECT_TRUE(names.insert(level->Name).second) << "a second room of that name";
        EXPECT_TRUE(backgrounds.insert({level->Background.r, level->Background.g, level->Background.b}).second)
            << "the background of another room";
        EXPECT_TRUE(level->Basket);
        EXPECT_TRUE(level->Character);
        EXPECT_GE(level->ScrollBarUiItems.size(), 3u);
        EXPECT_LE(level->ScrollBarUiItems.size(), 5u);
        if (level->HaveSecondStage) {
            ++withMaterialStage;
            EXPECT_GE(level->ChangeMaterialButtonWithTargetRefs.size(), 2u);
            EXPECT_LE(level->ChangeMaterialButtonWithTargetRefs.size(), 3u);
        } else {
            EXPECT_TRUE(level->ChangeMaterialButtonWithTargetRefs.empty());
        }

        // Made anew for each room, so a GuidId must be unique within its room but may return in
        // another. Only rubbish is inserted, so the size is also the room's rubbish count, which
        // the checks below keep between 3 and 6.
        std::set<int> guids;
        Walk(level->transform(), [&](const platform::GameObject& object) {
            const auto* item = object.GetComponent<GAME::Item::ItemRef>();
            if (!item) return;
            SCOPED_TRACE(object.name);
            if (object.tag == "ItemTrash") {
                EXPECT_TRUE(guids.insert(item->GuidId).second) << "GuidId " << item->GuidId << " twice";
                EXPECT_TRUE(item->CanBeMovement); // rubbish is there to be picked up
            } else {
                EXPECT_FALSE(item->CanBeMovement); // furniture the room was built with
            }
        });
        if (level->Name == "Level 1") {
            EXPECT_EQ(guids.size(), 3u); // the tutorial
        }
        EXPECT_GE(guids.size(), 3u);
        EXPECT_LE(guids.size(), 6u);
    }
    // At least half of the rooms need the material stage. Doubling avoids the rounding of integer
    // division: with 13 rooms, 6 fails because 12 < 13, while 13 / 2 = 6 would let it pass.
    EXPECT_GE(withMaterialStage * 2, levels.size());
    EXPECT_LT(withMaterialStage, levels.size()); // some rooms go straight to the bar
}

} // namespace
