// The real binary, run headless the way a developer or a bot would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder with a store, a dump and a log. A test presets the store or
// writes a script, calls Run, and then reads the files the finished process left. The store stays
// between runs of one test, so a later run starts from what an earlier one saved.
class RunBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time. Removing
        // the folder first clears what a crashed run with the same id may have left.
        dir = fs::temp_directory_path() / ("tidyroom-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "store.sqlite").string();
        dump = (dir / "dump.json").string();
        log = (dir / "log.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& args) {
        // The extra arguments go last, before the redirection. Both streams share out.txt, so a
        // failed check can print everything the game said.
        const std::string cmd = std::string(TIDYROOM_BINARY) + " --headless --store " + store + " --dump " + dump +
                                " --log " + log + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        // A run ended by a signal gives -1, which matches none of the exit codes the tests expect,
        // so a crash cannot pass for a refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // There is one script file per test: a second call overwrites the first script, so each run
    // has to finish before the next script is written.
    std::string Script(const std::string& text) {
        const std::string path = (dir / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Parsing throws on an empty or broken file, which fails the test. Check the result of Run
    // first, because after a failed run an older dump may still be there.
    nlohmann::json Dump() const { return nlohmann::json::parse(Read(dump)); }
    // Each call opens the store anew, so it reads what the finished process put on disk. A missing
    // key gives an empty optional, which is different from an empty value.
    std::optional<std::string> Stored(const std::string& key) const {
        platform::KeyValueStore kv;
        kv.Open(store);
        return kv.Get(key);
    }
    // Call this before Run, since the game has to find the value when it starts.
    void Preset(const std::string& key, const std::string& value) const {
        platform::KeyValueStore kv;
        kv.Open(store);
        kv.Set(key, value);
    }
    int CountLog(const std::string& fragment) const {
        std::istringstream in(Read(log));
        std::string line;
        // Lines are counted, not hits: a line that holds the fragment twice adds one.
        int n = 0;
        while (std::getline(in, line)) n += line.find(fragment) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string store, dump, log;
};

TEST_F(RunBinary, FreshStoreStartsLevelOneAndSavesTheCoreRecords) {
    ASSERT_EQ(Run("--frames 5"), 0) << Read(dir / "out.txt");
    const auto d = Dump();
    EXPECT_TRUE(d["features"]["MainFeature"]["data"]["initialized"]);
    EXPECT_TRUE(d["features"]["LevelFeature"]["data"]["levelStoreInitialized"]);
    EXPECT_TRUE(d["features"]["LevelFeature"]["StartLevelInitialized"]);
    EXPECT_TRUE(d["features"]["LevelFeature"]["data"]["initialized"]);
    EXPECT_EQ(d["features"]["LevelFeature"]["currentLevel"], "Level 1");
    bool levelObject = false;
    for (const auto& o : d["objects"]) levelObject = levelObject || o["path"] == "Level 1";
    EXPECT_TRUE(levelObject);
    // The records are compared as whole text, so the order of their fields matters as well as the
    // values.
    EXPECT_EQ(Stored("main"), R"({"timer":0,"count":0})");
    EXPECT_EQ(Stored("wallet"), R"({"money":0})");
    EXPECT_EQ(Stored("stats"), R"({"stat1":1,"stat2":1,"stat3":1})");
    // Five frames write the core records but no progress; an absent record here means that nothing
    // was saved, not that it was empty.
    EXPECT_FALSE(Stored("LevelSaves"));
}

TEST_F(RunBinary, StoredProgressChoosesTheLevelAndUnreadableProgressIsKept) {
    // Level 2 carries the current mark although it is not the first entry, so a game that simply
    // took the first level would fail.
    Preset("LevelSaves", R"({"Data":[{"LevelName":"Level 1"},{"LevelName":"Level 2","IsCurrentLevel":true},)"
                         R"({"LevelName":"Level 3","IsLocked":true}]})");
    ASSERT_EQ(Run("--frames 5"), 0);
    EXPECT_EQ(Dump()["features"]["LevelFeature"]["currentLevel"], "Level 2");

    // This replaces the good record in the same store. The game must fall back to the first level,
    // keep the unreadable text under another key, and log an error.
    Preset("LevelSaves", "this is not JSON");
    ASSERT_EQ(Run("--frames 5"), 0);
    EXPECT_EQ(Dump()["features"]["LevelFeature"]["currentLevel"], "Level 1");
    EXPECT_EQ(Stored("LevelSaves.corrupt"), "this is not JSON");
    EXPECT_GE(CountLog("error: "), 1);
}

TEST_F(RunBinary, PhonesSaveAtThePauseAndEveryPlatformAtQuit) {
    const std::string script = Script("wait 1\npause on\npause off\nwait 1\n");
    struct Case { const char* platform; int saves; };
    // On the desktop the first frame and the quit make two saves; a phone adds one at "pause on"
    // and none at "pause off", which makes three. The exact counts also need each run to start its
    // log afresh.
    for (const Case c : {Case{"desktop", 2}, Case{"android", 3}, Case{"ios", 3}}) {
        ASSERT_EQ(Run(std::string("--platform ") + c.platform + " --script " + script), 0);
        // After the first frame, (at the pause,) and at quit.
        EXPECT_EQ(CountLog("store: saved \"main\""), c.saves) << c.platform << "\n" << Read(log);
    }
}

TEST_F(RunBinary, KeySWritesTheProgressAtOnceAndQuitEndsTheRun) {
    // The wait of 100 seconds comes after the quit, so the run would take far longer if the quit
    // did not end it.
    ASSERT_EQ(Run("--script " + Script("wait 0.5\nkey S\nwait 0.1\nquit\nwait 100\n")), 0);
    ASSERT_TRUE(Stored("LevelSaves"));
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the record and leaves the level data after it open.
    EXPECT_EQ(Stored("LevelSaves")->rfind(R"({"IsSoundOn":true,"Level1Guid":true,"LoopCount":1,)", 0), 0u);
    // The key press accounts for this one save; the quit adds no second one.
    EXPECT_EQ(CountLog("store: saved \"LevelSaves\""), 1);
    EXPECT_EQ(CountLog("store: saved \"main\""), 2); // first frame and the scripted quit, long before 100 s
}

// Live objects of the dump by path, with their world positions.
std::map<std::string, glm::vec3> LiveObjects(const nlohmann::json& dump) {
    // Objects with the same path share one entry, so a count here means present or absent, never
    // how many.
    std::map<std::string, glm::vec3> live;
    for (const auto& o : dump["objects"])
        live[o["path"]] = {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
    return live;
}

TEST_F(RunBinary, RubbishDraggedToTheBasketGoesInAndRubbishDroppedFarAwayComesBack) {
    // This drag gives no duration and relies on the default; the second of waiting leaves time for
    // the item to go in before the dump.
    ASSERT_EQ(Run("--script " + Script("wait 0.5\ndrag \"Trash 3\" Basket\nwait 1\n")), 0) << Read(dir / "out.txt");
    auto live = LiveObjects(Dump());
    EXPECT_EQ(live.count("Level 1/Trash 3"), 0u); // the one the first level's guide points at
    EXPECT_EQ(live.count("Level 1/Trash 2"), 1u);

    // A floor point well beyond the basket's reach, aimed through the same camera.
    glm::vec2 floor;
    {
        // This world exists only to turn a floor point into screen pixels; the scope ends it
        // before the binary runs.
        testsupport::GameWorld world;
        floor = world.ScreenOf(glm::vec3(-1.2f, 0.0f, -1.8f));
    }
    // The script takes whole pixels, so the fraction is cut off: 312.8 and 904.3 would become
    // "312,904".
    const std::string to = std::to_string(static_cast<int>(floor.x)) + "," + std::to_string(static_cast<int>(floor.y));
    ASSERT_EQ(Run("--script " + Script("wait 0.5\ndrag \"Trash 3\" " + to + "\nwait 1\n")), 0);
    live = LiveObjects(Dump());
    // This has to stop the test on failure: the lookups below use [], which would add a missing
    // item at the origin and compare that.
    ASSERT_EQ(live.count("Level 1/Trash 3"), 1u);
    // The item is back where the level put it, not at the drop point of -1.2 and -1.8.
    EXPECT_NEAR(live["Level 1/Trash 3"].x, 1.3f, 1e-3f);
    EXPECT_NEAR(live["Level 1/Trash 3"].z, 0.6f, 1e-3f);

    ASSERT_EQ(Run("--script " + Script("wait 0.5\ndrag Nobody Basket\n")), 2);
    EXPECT_NE(Read(dir / "out.txt").find("no live object named \"Nobody\""), std::string::npos);
}

TEST_F(RunBinary, AScriptsFirstLineWaitsForTheLevelToSpawnItsTarget) {
    // The drag comes with no wait before it, while the other scripts give the level half a second
    // to appear.
    ASSERT_EQ(Run("--script " + Script("drag \"Trash 3\" Basket\nwait 1\n")), 0) << Read(dir / "out.txt");
    EXPECT_EQ(LiveObjects(Dump()).count("Level 1/Trash 3"), 0u);
}

TEST_F(RunBinary, EmptyingTheRubbishEndsTheStageAndSendsTheBasketAway) {
    // A short run first records the starting state, so the sad face is known to be there before
    // the rubbish goes.
    ASSERT_EQ(Run("--frames 5"), 0);
    auto start = Dump();
    EXPECT_EQ(start["features"]["CharacterFeature"]["CurrentCharacter"], "Character");
    EXPECT_EQ(LiveObjects(start).count("Level 1/Character/EmojiSad"), 1u);

    // The pieces go in the order of the first level's guide: 3, 1, 2. The last wait is longer
    // because the stage has to end and the basket has to leave before the dump.
    ASSERT_EQ(Run("--script " + Script("wait 0.5\ndrag \"Trash 3\" Basket\nwait 0.3\ndrag \"Trash 1\" Basket\n"
                                       "wait 0.3\ndrag \"Trash 2\" Basket\nwait 2.5\n")),
              0);
    const auto d = Dump();
    EXPECT_TRUE(d["features"]["BasketFeature"]["TrashItemsOnSceen"].empty());
    EXPECT_TRUE(d["features"]["LevelFeature"]["IsThirdStage"]);
    // The first of three stages is worth 33 of 100.
    EXPECT_EQ(d["features"]["LevelFeature"]["LevelesLoadedData"]["LeaveGameProgess"], 33);
    // The basket is moved far out of the room, not destroyed, so it still has an entry in the
    // dump.
    EXPECT_FLOAT_EQ(LiveObjects(d)["Level 1/Basket"].x, -50.0f);
}

TEST_F(RunBinary, BadInputStopsWithExitCodeTwoAndOneClearMessage) {
    const fs::path content = dir / "content";
    // The damage is done to a copy, so the content that other tests read stays whole.
    fs::copy(TIDYROOM_CONTENT_DIR, content, fs::copy_options::recursive);
    // The misspelt field must be refused, not skipped. The message names it by its path inside the
    // file: first component, field "Nmae".
    std::ofstream(content / "levels" / "level2.json") << R"({"name": "Level 2", "components": [{"type": "LevelRef", "Nmae": "x"}]})";
    EXPECT_EQ(Run("--frames 1 --content " + content.string()), 2);
    const std::string out = Read(dir / "out.txt");
    EXPECT_NE(out.find("levels/level2.json: /components/0/Nmae"), std::string::npos) << out;

    // The bad command is on the second line of the script, hence ":2:" in the message.
    EXPECT_EQ(Run("--frames 1 --script " + Script("wait 1\njump\n")), 2);
    EXPECT_NE(Read(dir / "out.txt").find(":2: unknown command \"jump\""), std::string::npos);
    EXPECT_EQ(Run("--frames 1 --platform amiga"), 2);

    // Runs that would never end are refused before they start.
    for (const char* seconds : {"nan", "inf"}) EXPECT_EQ(Run(std::string("--seconds ") + seconds), 2) << seconds;
    // The last word of a drag is its duration. A nan compares false with everything, so a wait for
    // it to pass could go on without end.
    EXPECT_EQ(Run("--script " + Script("wait 0.1\ndrag \"Trash 2\" 10,10 nan\n")), 2);
    EXPECT_NE(Read(dir / "out.txt").find(":2: usage: drag"), std::string::npos) << Read(dir / "out.txt");
}

// A window run loads its content while its window opens; what is wrong is still
// said in the order a headless run says it: the content first, then the arguments.
// Runs that open a window (the offscreen driver's, with OpenGL): the sanitizer stage
// counts their GL driver's allocations as no leaks, as for the other window suites.
class WindowRun : public RunBinary {};

TEST_F(WindowRun, ReportsBadContentBeforeBadArguments) {
    const fs::path bad = dir / "bad-content";
    fs::copy(TIDYROOM_CONTENT_DIR, bad, fs::copy_options::recursive);
    std::ofstream(bad / "levels" / "level2.json") << R"({"name": "Level 2", "components": [{"type": "LevelRef", "Nmae": "x"}]})";
    const std::string badScript = Script("wait 1\njump\n");
    // The second and third cases hold two mistakes at once: the content's message must appear and
    // the argument's must not. The last two have good content, so there the argument's own message
    // has to come through.
    const struct {
        std::string args;
        const char* expected;
        const char* notExpected;
    } cases[] = {
        {"--content " + bad.string(), "levels/level2.json: /components/0/Nmae", "no display"},
        {"--content " + bad.string() + " --window 12by34", "levels/level2.json: /components/0/Nmae", "--window takes"},
        {"--content " + bad.string() + " --script " + badScript, "levels/level2.json: /components/0/Nmae", "unknown command"},
        {"--window 12by34", "--window takes WIDTHxHEIGHT", "bad content"},
        {"--script " + badScript, ":2: unknown command \"jump\"", "bad content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The offscreen driver: a real window (or none, where it has no OpenGL) without a display.
        const std::string cmd = "SDL_VIDEODRIVER=offscreen " + std::string(TIDYROOM_BINARY) + " --store " + store +
                                " --frames 1 " + c.args + " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        const std::string out = Read(dir / "out.txt");
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        // Finding the expected text is not enough: the run must stop at the first mistake and not
        // list the second as well.
        EXPECT_EQ(out.find(c.notExpected), std::string::npos) << out;
    }
}

TEST_F(RunBinary, AFeatureMissingFromTheSceneStopsTheStartWithExitCodeTwo) {
    const fs::path content = dir / "content";
    fs::copy(TIDYROOM_CONTENT_DIR, content, fs::copy_options::recursive);
    // The object keeps its name and its file but loses the component of that name. A check that
    // looked only at object names would let this start.
    std::ofstream(content / "scene" / "VFXFeature.json")
        << R"({"name": "VFXFeature", "components": [{"type": "VFXSpawnerLogic"}]})";
    EXPECT_EQ(Run("--frames 5 --content " + content.string()), 2);
    const std::string out = Read(dir / "out.txt");
    EXPECT_NE(out.find("requires a VFXFeature in the scene, and there is none"), std::string::npos) << out;
}

// A scene short of a feature the game cannot run without, or a feature without its
// settings: one clear error that names the file and the place, and exit code 2.
TEST_F(RunBinary, ASceneMissingWhatTheGameNeedsIsBadContent) {
    struct Case {
        const char* file;    // under content/
        const char* replace; // this text
        const char* with;    // by this
        const char* expected;
    };
    // The first three cases take an include out of the scene, comma and all, so the rest is still
    // valid JSON. The last keeps the feature and sets its settings to null, which must be reported
    // with the file and the place.
    const Case cases[] = {
        {"scene.json", R"({ "include": "scene/StoreFeature.json" },)", "", "requires a StoreFeature"},
        {"scene.json", R"({ "include": "scene/MainFeature.json" },)", "", "requires a MainFeature"},
        {"scene.json", R"({ "include": "scene/LevelFeature.json" },)", "", "requires a LevelFeature"},
        {"scene/StoreFeature.json", R"("@settings/StoreSettings.json")", "null",
         "scene/StoreFeature.json: /components/0/settings: StoreFeature cannot work without its settings"},
    };
    for (const Case& c : cases) {
        const fs::path content = dir / "content";
        // Every case starts from a clean copy; otherwise the damage of the one before would remain
        // and its message could come first.
        fs::remove_all(content);
        fs::copy(TIDYROOM_CONTENT_DIR, content, fs::copy_options::recursive);
        // Compact the scene's whitespace so that an include reads as one phrase.
        std::string text = Read(content / c.file);
        // Ordered JSON keeps the fields in the order of the file, so the compact text can be
        // searched for a compact phrase.
        if (std::string(c.file) == "scene.json") text = nlohmann::ordered_json::parse(text).dump();
        std::string replace = c.replace;
        // The phrase ends in a comma and is not JSON by itself, so the comma is cut off, the rest
        // parsed inside an array and written compactly, and the comma put back. { "include":
        // "scene/MainFeature.json" }, becomes {"include":"scene/MainFeature.json"}, as in the
        // compacted scene.
        if (std::string(c.file) == "scene.json") replace = nlohmann::ordered_json::parse("[" + replace.substr(0, replace.size() - 1) + "]")[0].dump() + ",";
        const auto at = text.find(replace);
        // If the content changes and the phrase is no longer there, the test stops here instead of
        // running with an undamaged scene.
        ASSERT_NE(at, std::string::npos) << c.replace;
        text.replace(at, replace.size(), c.with);
        std::ofstream(content / c.file) << text;
        EXPECT_EQ(Run("--frames 5 --content " + content.string()), 2) << c.expected;
        const std::string out = Read(dir / "out.txt");
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

TEST_F(RunBinary, TheMaterialStagePlayedByScriptChangesTheRoomAndHandsOverOnce) {
    // A fresh store: the rubbish in the order the first level's guide shows.
    const std::string clean = "wait 0.5\ndrag \"Trash 3\" Basket 0.4\nwait 0.6\ndrag \"Trash 1\" Basket 0.4\n"
                              "wait 0.6\ndrag \"Trash 2\" Basket 0.4\nwait 1.5\n";
    // The number after # picks among buttons of the same name. Each choice is tapped only after a
    // wait, since it has to be on screen first.
    const std::string choose = "tap \"ChangeMaterialButton#1\"\nwait 0.8\ntap \"Sunny Choice\"\nwait 0.3\n"
                               "tap \"ChangeMaterialButton#2\"\nwait 0.8\ntap \"Blue Choice\"\nwait 0.3\n"
                               "tap \"ChangeMaterialButton#3\"\nwait 0.8\ntap \"Peach Choice\"\nwait 0.5\n";
    ASSERT_EQ(Run("--script " + Script(clean + choose + "tap Stage2DoneButton\nwait 0.5\n")), 0) << Read(dir / "out.txt");
    const auto d = Dump();
    // Two stages of 33 are done; the third has only begun.
    EXPECT_EQ(d["features"]["LevelFeature"]["LevelesLoadedData"]["LeaveGameProgess"], 66);
    EXPECT_TRUE(d["features"]["ChangeMaterialUiFeature"]["ButtonsRefs"].empty());
    // The handler's name in exactly one log line shows that the stage handed over once, though
    // three choices were made.
    EXPECT_EQ(CountLog("GoTo3StageButtonHandler"), 1);
    std::map<std::string, nlohmann::json> colour;
    bool barShown = false;
    for (const auto& o : d["objects"]) {
        if (o.contains("color")) colour[o["path"]] = o["color"];
        if (o["path"] == "ROOT/Features/ScrollBarUIFeature/Item Bar/ScrollRectBar") barShown = o["active"];
    }
    EXPECT_TRUE(barShown);
    // Colours are lists of parts from 0 to 1: index 0 is red and index 2 is blue. One object is
    // checked for each of the three choices.
    EXPECT_NEAR(colour["Level 1/Rug/Rug Field"][0].get<float>(), 0.96f, 1e-4f);
    EXPECT_NEAR(colour["Level 1/Bed/Blanket"][0].get<float>(), 0.98f, 1e-4f);
    EXPECT_NEAR(colour["Level 1/Armchair/Seat"][2].get<float>(), 0.8f, 1e-4f); // the blue model, in the old one's place
    EXPECT_EQ(LiveObjects(d)["Level 1/Armchair"], glm::vec3(1.9f, 0.0f, 2.2f));
    EXPECT_EQ(LiveObjects(d)["Level 1/Character"], glm::vec3(1.15f, 0.0f, 1.35f)); // moved by the blue armchair

    // There are three overlay buttons: a fourth stops the run and says so.
    ASSERT_EQ(Run("--script " + Script(clean + "tap \"ChangeMaterialButton#4\"\n")), 2);
    EXPECT_NE(Read(dir / "out.txt").find("\"ChangeMaterialButton#4\": only 3 live, active objects"), std::string::npos)
        << Read(dir / "out.txt");
}

TEST_F(RunBinary, TheInterfaceShellPlayedByScriptGoesHomeBackAndTurnsTheSoundOff) {
    // The path goes home, taps the third entry, and then enters by the first. The dump must show
    // the first level in play, so the tap on the third leaves no lasting change. The two seconds
    // at the end leave time for the stage caption to reach full size.
    const std::string script = "wait 0.5\ntap \"Home Button\"\nwait 0.3\ntap \"Level Entry#3\"\nwait 0.3\n"
                               "tap \"Level Entry#1\"\nwait 0.3\ntap \"Settings Button\"\nwait 0.3\n"
                               "tap \"Sound Switch\"\nwait 2\n";
    ASSERT_EQ(Run("--script " + Script(script)), 0) << Read(dir / "out.txt");
    const auto d = Dump();
    EXPECT_EQ(d["features"]["UiViewControlFeature"]["CurrentView"], "Gameplay View");
    EXPECT_EQ(d["features"]["LevelFeature"]["currentLevel"], "Level 1");
    EXPECT_FALSE(d["features"]["LevelFeature"]["LevelesLoadedData"]["IsSoundOn"]);
    // The dump shows the switch in memory and this shows it on disk. A missing record becomes an
    // empty string, so the search fails without an exception.
    EXPECT_NE(Stored("LevelSaves").value_or("").find(R"("IsSoundOn":false)"), std::string::npos);
    std::map<std::string, nlohmann::json> objects;
    for (const auto& o : d["objects"]) objects[o["path"]] = o;
    const auto& caption = objects["UI Canvas/Gameplay View/Top Bar/Level Caption"];
    EXPECT_EQ(caption["text"], "Level 1");
    const auto& stage = objects["UI Canvas/Gameplay View/First Stage Caption"];
    EXPECT_EQ(stage["text"], "Tidy up!");
    EXPECT_TRUE(stage["active"]);
    EXPECT_EQ(stage["scale"][0], 1.0);
    EXPECT_TRUE(objects["Settings Canvas/Settings Panel"]["active"]);

    // A record six next levels on: the caption carries the running number.
    fs::remove(store);
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(testsupport::GameWorld::StoredProgress("Level 1"));
    // The level played is still the first one; only the running number changes, so a caption of
    // "Level 7" cannot come from the level's own name.
    record["LevelInfinityAmount"] = 7;
    Preset("LevelSaves", record.dump());
    ASSERT_EQ(Run("--frames 5"), 0) << Read(dir / "out.txt");
    // The count catches a caption that is missing or doubled; the text check in the loop would
    // pass if no caption were found.
    int captions = 0;
    const auto later = Dump();
    for (const auto& o : later["objects"]) {
        if (o["path"] != "UI Canvas/Gameplay View/Top Bar/Level Caption") continue;
        EXPECT_EQ(o["text"], "Level 7");
        ++captions;
    }
    EXPECT_EQ(captions, 1);
}

// Random play with every invariant checked each frame; a broken one ends the run with
// exit code 1 and names it (here: rubbish authored far outside its room).
TEST_F(RunBinary, TheMonkeyPlaysOnAndNamesABrokenInvariant) {
    // The fixed seed repeats the same random choices, so a failure can be run again.
    EXPECT_EQ(Run("--monkey 3000 --seed 1"), 0) << Read(dir / "out.txt");
    EXPECT_EQ(CountLog("monkey: 3000 events in"), 1);

    const fs::path content = dir / "content";
    fs::copy(TIDYROOM_CONTENT_DIR, content, fs::copy_options::recursive);
    auto level = nlohmann::ordered_json::parse(Read(content / "levels" / "level1.json"));
    // Records that the item was found. Without it, a renamed item would leave the level whole and
    // the failure below would be hard to explain.
    bool moved = false;
    for (auto& child : level["children"])
        if (child.value("name", "") == "Trash 1") {
            // Only x changes; -30 lies far outside the room and shows up again in the expected
            // message.
            child["position"][0] = -30;
            moved = true;
        }
    ASSERT_TRUE(moved);
    std::ofstream(content / "levels" / "level1.json") << level.dump(2);
    // The arguments are those of the run that passed, so the moved item is the one difference.
    // Exit code 1 marks a broken invariant, apart from the 2 given for bad input.
    EXPECT_EQ(Run("--monkey 3000 --seed 1 --content " + content.string()), 1);
    EXPECT_NE(Read(dir / "out.txt").find("items in the room: \"Level 1/Trash 1\" rests at (-30,"), std::string::npos)
        << Read(dir / "out.txt");
}

} // namespace
