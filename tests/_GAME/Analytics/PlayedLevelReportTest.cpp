// A level reached through the next-level step and played to its win by finger, with
// the events going to a JSON Lines file as `--analytics FILE` sends them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "_GAME/Analytics/AppMetricaSystem.h"
#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "_GAME/Ui/ShellWorld.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/JsonLinesSink.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"

using GAME::Level::LevelFeature;
using GAME::ScrollBarUI::ScrollBarUIFeature;
using testsupport::GameWorld;
using Json = nlohmann::ordered_json;

namespace {

// Each line is parsed as a document of its own, and a malformed line throws. A file that cannot be
// opened gives an empty vector, which the comparison of the event names then catches.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(Json::parse(line));
    return lines;
}

// A finger from `from` to `to` in a few frames, held, then lifted.
void Drag(GameWorld& world, glm::vec2 from, glm::vec2 to) {
    world.Down(from);
    world.Frames(3);
    // Six equal steps with a frame after each, so the game sees the finger travel across the
    // screen instead of jumping. The sixth step lands on `to`.
    for (int i = 1; i <= 6; ++i) {
        world.Move(from + (to - from) * (static_cast<float>(i) / 6.0f));
        world.Frames(1);
    }
    world.Frames(20);
    world.Up();
    world.Frames(1);
}

TEST(PlayedLevelReport, AWonLevelReachedByTheNextStepReportsItsTimeAndFullProgressThenTheNextStart) {
    // The process id keeps test processes that run at the same time from sharing a file. Removing
    // it first keeps lines left by an earlier run out of the result.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tidyroom-played-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    GameWorld world(GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress("Level 1", true)}}));
    // Attached before the first frame, so the finish reported at launch is the first line of the
    // file.
    world.scene().System<platform::AnalyticsClient>().AddSink(std::make_unique<platform::JsonLinesSink>(file));
    auto& level = world.Feature<LevelFeature>();
    auto& bar = world.Feature<ScrollBarUIFeature>();
    world.Frames(3);
    level.SpawnNextLevelEvent.Invoke(); // what the next-level button does: "Level 2", no material stage
    world.Frames(1);
    ASSERT_EQ(shelltest::LiveLevel(world), "Level 2");

    // Clean-up: every piece of rubbish into the basket.
    const glm::vec3 basket = level.currentLevel->Basket->Transform->position();
    for (int n = 1; n <= 4; ++n) {
        Drag(world, world.ScreenOf("Trash " + std::to_string(n)), world.ScreenOf(basket));
        world.Seconds(0.5f);
    }
    // Lets the basket leave the room: it waits 0.3 s after the last piece and then moves for 2 s.
    world.Seconds(2.5f);
    ASSERT_EQ(level.LevelesLoadedData.LeaveGameProgess, 50);

    // Furnishing: each entry, laid out side by side, onto its place (the item shows beside the finger).
    float x = 16.0f;
    // Spread 260 apart from x = 16, so that a press at the centre of one entry does not land on
    // another.
    for (const auto& entry : bar.references) {
        entry->GetComponent<platform::RectTransform>()->anchoredPosition.x = x;
        x += 260.0f;
    }
    world.Frames(1);
    for (const char* item : {"Lamp", "Armchair", "Plant"}) {
        const glm::vec3 place = world.scene().Find(std::string(item) + " Place")->transform().position();
        // The dragged item is shown shifted from the finger. Aiming the finger at the place plus
        // (o, 0, -o) makes up for that shift, so the item itself arrives on its place.
        const float o = bar.UiItemTouchPosOffset;
        const platform::GameObject* entry = nullptr;
        // Searched anew for each item, as the references change while items are placed. An entry
        // that is gone tests false and is passed over before its name is read.
        for (const auto& e : bar.references)
            if (e && e->gameObject().name == std::string(item) + " Entry") entry = &e->gameObject();
        ASSERT_NE(entry, nullptr) << item;
        Drag(world, *platform::WidgetScreenCenter(*entry), world.ScreenOf(place + glm::vec3(o, 0.0f, -o)));
    }
    ASSERT_TRUE(level.IsLevelDone);
    // Copied before the 6 s wait for the button. The reported time is compared with this value,
    // which shows that the wait is not counted.
    const float played = world.Feature<GAME::Analytics::GameAnalyticsFeature>().AppMetricaSystem->LevelPlayTime;

    world.Seconds(6.0f); // the next-level button's reveal
    shelltest::Tap(world, "Next Level Button");
    ASSERT_EQ(shelltest::LiveLevel(world), "Level 3");

    // Read while the world and its sink are still alive, so the events must have reached the file
    // without waiting for the sink to be closed.
    std::vector<Json> events = Lines(file);
    std::filesystem::remove(file);
    std::vector<std::string> names;
    for (const Json& e : events) names.push_back(e["name"]);
    // The launch's finish, the start of Level 2, its win, and the start of Level 3.
    ASSERT_EQ(names, (std::vector<std::string>{"level_finish", "level_start", "level_finish", "level_start"}));
    const Json& won = events[2]["params"];
    EXPECT_EQ(won["level_name"], "Level 2");
    EXPECT_EQ(won["level_number"], 2);
    EXPECT_EQ(won["progress"], 100);
    EXPECT_EQ(won["result"], "Win");
    // A loose lower bound. Each drag takes 30 frames, about 0.5 s, so four with their pauses take
    // 4 s, the wait for the basket 2.5 s and the three furnishing drags 1.5 s, about 8 s in all.
    EXPECT_GT(won["time"].get<int>(), 5);
    EXPECT_EQ(won["time"], static_cast<int>(played));
    EXPECT_EQ(events[3]["params"]["level_number"], 3);
    EXPECT_EQ(events[3]["params"]["level_name"], "Level 3");
}

} // namespace
