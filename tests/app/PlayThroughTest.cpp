// Whole levels played by the real binary, headless, from the scripts a developer runs
// (scripts/play-through): the end state in the dump is what a player would have.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(TIDYROOM_CONTENT_DIR).parent_path() / "scripts" / "play-through";

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One headless run with the store's current level preset (and the tutorial still to
// come, if asked); the dump it left.
nlohmann::json Play(const std::string& level, const std::string& script, const std::string& name,
                    bool tutorial = false) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-play-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        platform::KeyValueStore store;
        store.Open((dir / "store.sqlite").string());
        store.Set("LevelSaves", testsupport::GameWorld::StoredProgress(level, !tutorial));
    }
    std::ofstream(dir / "script.txt") << script;
    const std::string command = std::string(TIDYROOM_BINARY) + " --headless --store " + (dir / "store.sqlite").string() +
                                " --script " + (dir / "script.txt").string() + " --dump " + (dir / "dump.json").string() +
                                " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "out.txt");
    nlohmann::json dump = nlohmann::json::parse(Read(dir / "dump.json"), nullptr, false);
    fs::remove_all(dir);
    return dump;
}

const nlohmann::json* Live(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

const std::string kEntries = "ROOT/Features/ScrollBarUIFeature/Item Bar/ScrollRectBar/Viewport/Content/";

// The bar items a room's places are named after ("Furnishing Places/Lamp Place": Lamp).
std::vector<std::string> PlacedFurniture(const std::string& file) {
    const auto level = nlohmann::json::parse(Read(fs::path(TIDYROOM_CONTENT_DIR) / "levels" / (file + ".json")));
    std::vector<std::string> furniture;
    for (const auto& snap : level["components"][0]["Snaps"]) {
        const std::string path = snap.get<std::string>(), prefix = "Furnishing Places/", suffix = " Place";
        if (path.rfind(prefix, 0) == 0) furniture.push_back(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
    }
    return furniture;
}

// Each item stands on the place named after it.
void ExpectOnTheirPlaces(const nlohmann::json& dump, const std::string& level, const std::vector<std::string>& furniture) {
    for (const std::string& item : furniture) {
        SCOPED_TRACE(item);
        const auto* placed = Live(dump, level + "/" + item);
        const auto* place = Live(dump, level + "/Furnishing Places/" + item + " Place");
        ASSERT_TRUE(placed && place);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR((*placed)["position"][axis].get<float>(), (*place)["position"][axis].get<float>(), 0.02f);
    }
}

TEST(PlayThrough, EachLevelIsWonThroughItsStagesAndEndsWithAnEmptyHiddenBar) {
    struct Case {
        std::string level;
        std::string script;
        std::string character; // what the character is at the end
        std::vector<std::string> furniture;
        bool tutorial; // the first level's guide runs and leads the play
    };
    std::vector<Case> cases = {
        {"Level 1", "level1.txt", "Happy Character", {"Plant", "Table", "Lamp"}, true}, // 33 + 33 + 34
        {"Level 2", "level2.txt", "Character", {"Lamp", "Armchair", "Plant"}, false},     // 50 + 50
    };
    // Every other room, with the furniture its places are named after.
    const auto names = testsupport::GameWorld::ShippedLevelNames();
    for (std::size_t i = 2; i < names.size(); ++i) {
        const std::string file = "level" + std::to_string(i + 1);
        cases.push_back({names[i], file + ".txt", "Character", PlacedFurniture(file), false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const nlohmann::json dump = Play(c.level, Read(kScripts / c.script), c.script, c.tutorial);
        ASSERT_TRUE(dump.is_object());
        const auto& features = dump["features"];
        EXPECT_EQ(features["LevelFeature"]["currentLevel"], c.level);
        EXPECT_EQ(features["LevelFeature"]["LevelesLoadedData"]["LeaveGameProgess"], 100);
        EXPECT_EQ(features["LevelFeature"]["IsLevelDone"], true);
        EXPECT_EQ(features["LevelFeature"]["LevelesLoadedData"]["Level1Guid"], false); // the tutorial is over
        EXPECT_FALSE(dump["haptics"].empty()); // room drags and the victory pulse
        EXPECT_TRUE(features["ScrollBarUIFeature"]["references"].empty());
        EXPECT_EQ(features["ScrollBarUIFeature"]["IsDragging"], false);
        EXPECT_EQ(features["ItemFeature"]["AddedItemsOnScreen"].size(), c.furniture.size());
        const auto* bar = Live(dump, "ROOT/Features/ScrollBarUIFeature/Item Bar/ScrollRectBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ((*bar)["active"], false);
        // A level with a material stage celebrates with the happier model.
        EXPECT_NE(Live(dump, c.level + "/" + c.character), nullptr);
        ExpectOnTheirPlaces(dump, c.level, c.furniture);
    }
}

// A model the material stage puts in place of a room's furniture has its own size: each
// one must leave every bar item a way onto its place.
TEST(PlayThrough, EveryModelTheMaterialStageOffersLeavesEachBarItemItsPlace) {
    struct Case {
        std::string level;
        std::string file;
        std::string shipped; // the model the play-through script picks
        std::string other;
        bool tutorial;
    };
    const Case cases[] = {
        {"Level 1", "level1", "Blue Choice", "Coral Choice", true},
        {"Level 1", "level1", "Blue Choice", "Sofa Choice", true},
        {"Level 3", "level3", "Sofa Choice", "Blue Choice", false},
        {"Level 3", "level3", "Sofa Choice", "Coral Choice", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " with " + c.other);
        std::string script = Read(kScripts / (c.file + ".txt"));
        const std::size_t at = script.find("tap \"" + c.shipped + "\"");
        ASSERT_NE(at, std::string::npos);
        script.replace(at + 5, c.shipped.size(), c.other);
        const nlohmann::json dump = Play(c.level, script, c.file + "-" + c.other.substr(0, c.other.find(' ')), c.tutorial);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["features"]["LevelFeature"]["LevelesLoadedData"]["LeaveGameProgess"], 100);
        ExpectOnTheirPlaces(dump, c.level, PlacedFurniture(c.file));
    }
}

TEST(PlayThrough, AnItemDroppedOverTheSkyGoesBackToTheBar) {
    const std::string clean = "wait 0.5\ndrag \"Trash 1\" Basket 0.4\nwait 0.6\ndrag \"Trash 2\" Basket 0.4\n"
                              "wait 0.6\ndrag \"Trash 3\" Basket 0.4\nwait 0.6\ndrag \"Trash 4\" Basket 0.4\nwait 3\n";
    const nlohmann::json dump = Play("Level 2", clean + "drag \"Lamp Entry\" 540,1880 0.1\nwait 1\n", "sky");
    ASSERT_TRUE(dump.is_object());
    const auto& features = dump["features"];
    EXPECT_EQ(features["LevelFeature"]["LevelesLoadedData"]["LeaveGameProgess"], 50);
    EXPECT_EQ(features["ScrollBarUIFeature"]["references"].size(), 3u);
    EXPECT_TRUE(features["ItemFeature"]["AddedItemsOnScreen"].empty());
    const auto* entry = Live(dump, kEntries + "Lamp Entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)["active"], true);
    EXPECT_EQ(Live(dump, "Level 2/Lamp"), nullptr);
}

} // namespace
