// The bar entries every level lists, as content: what a player is offered in the
// furnishing stage.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"

namespace {

TEST(BarContent, EveryLevelOffersThreeOrMoreItemsEachWithItsPictureAndAPlace) {
    testsupport::GameWorld world;
    const auto& levels = world.Feature<GAME::Level::LevelFeature>().AllLevels;
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        SCOPED_TRACE(level->Name);
        EXPECT_GE(level->ScrollBarUiItems.size(), 3u);
        for (const auto& entry : level->ScrollBarUiItems) {
            ASSERT_TRUE(entry->ItemPrefab && entry->ItemIcon);
            const std::string item = entry->ItemPrefab->gameObject().name;
            SCOPED_TRACE(item);
            // Made by --render-icons, which names them after the item.
            EXPECT_EQ(entry->ItemIcon->texture, item + " Icon");
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TIDYROOM_CONTENT_DIR) / "images" /
                                                         (item + " Icon.png")));
            // A finger's size on a phone.
            EXPECT_GE(entry->GetComponent<platform::RectTransform>()->sizeDelta.y, 160.0f);
            // Somewhere to put it: a place of the level named after the item.
            bool placed = false;
            for (const auto& snap : level->Snaps) placed = placed || (snap && snap->gameObject().name == item + " Place");
            EXPECT_TRUE(placed);
        }
    }
}

// On the phone's screen as each level starts: every place lies in the room's picture,
// clear above the bar, so the finger that brings an item there never covers the bar.
TEST(BarContent, ThePlacesOfEveryLevelShowAboveTheBar) {
    for (const std::string& name : testsupport::GameWorld::ShippedLevelNames()) {
        SCOPED_TRACE(name);
        testsupport::GameWorld world(
            testsupport::GameWorld::WithStored({{"LevelSaves", testsupport::GameWorld::StoredProgress(name, true)}}));
        world.Frames(3);
        const auto& level = world.Feature<GAME::Level::LevelFeature>().currentLevel;
        ASSERT_EQ(level->Name, name);
        const auto& bar = *world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().ScrollRectBar;
        const platform::ScreenRect barRect = *platform::WidgetScreenRect(bar.gameObject());
        const glm::vec2 screen = world.scene().input.screenSize();
        int places = 0;
        for (const auto& snap : level->Snaps) {
            if (snap->gameObject().name == "BasketSnap") continue;
            SCOPED_TRACE(snap->gameObject().name);
            ++places;
            const glm::vec2 at = world.ScreenOf(snap->Transform->position());
            EXPECT_GT(at.y, barRect.max.y + 200.0f);
            EXPECT_LT(at.y, screen.y - 300.0f); // below the buttons along the top
            EXPECT_GT(at.x, 60.0f);
            EXPECT_LT(at.x, screen.x - 60.0f);
        }
        EXPECT_GE(places, 3);
    }
}

} // namespace
