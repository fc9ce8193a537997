/*
 * Feeds small JSON scenes and prefabs to the content loader and checks either the error text or
 * the objects that come out. The failing cases go through tables: each row gets its own TestWorld,
 * loads its scene and matches a fragment of the ContentError, which carries the faulty file, a
 * JSON pointer and a message. The clip and reload tests run on a real temporary directory, because
 * symlinks and folders that change between loads need a file system. The remaining tests follow
 * includes: how overrides merge, whose paths apply, and what a later load reads again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/content/ContentLoader.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using testsupport::Recorder;
using testsupport::TestWorld;

namespace {

TEST(ContentLoader, BadContentNamesTheFileAndTheJsonLocation) {
    struct Case {
        const char* what;
        const char* scene;
        const char* expected; // "file: pointer: message" fragment
    };
    // Pointers count array elements from zero, so /objects/0/components/0 is the first component
    // of the first object. Faults of the file as a whole, such as text that does not parse or a
    // file that cannot be opened, are reported at the bare pointer "/".
    const Case cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test-scene.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})",
         "test-scene.json: /objects/0/components/0/lable: unknown field \"lable\" of Recorder"},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
         "test-scene.json: /objects/0/components/0/label: expected a string"},
        {"path to nothing", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "A/Lid"}]}]})",
         "test-scene.json: /objects/0/components/0/target: path \"A/Lid\" resolves to nothing"},
        {"missing template", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "@x.json"}]}]})",
         "x.json: /: cannot open"},
        {"unknown layer", R"({"layers": ["Default"], "objects": [{"name": "A", "layer": "Water"}]})",
         "test-scene.json: /objects/0/layer: unknown layer \"Water\""},
        {"not JSON", R"({"objects": [)", "test-scene.json: /: not valid JSON"},
        {"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "test-scene.json: /objects/0/position: expected an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the emptiness check below about this load alone.
        TestWorld world;
        try {
            world.LoadSceneJson(c.scene);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(world.scene().Objects().empty()) << c.what << ": half-loaded content entered the scene";
    }
}

// Content that once crashed or escaped the loader: each is one content error naming the
// file that holds the fault, not the one that includes it.
TEST(ContentLoader, HostileContentIsOneContentErrorInTheFaultyFile) {
    struct Case {
        const char* what;
        std::string scene;
        const char* expected;
    };
    // The brackets balance, so the text is well-formed JSON and only its depth of 200000 can get
    // it refused.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The two number rows fail at different stages. 1e400 is beyond a double (about 1.8e308), so
    // the parse itself fails at "/". 1e39 fits a double but not a float (about 3.4e38), so it
    // parses and is refused at the field, with a full pointer.
    const Case cases[] = {
        {"self-include through a child", R"({"objects": [{"include": "loop.json"}]})",
         "loop.json: /children/0/include: \"loop.json\" includes itself"},
        {"cycle of two prefabs", R"({"objects": [{"include": "a.json"}]})",
         "b.json: /children/0/include: \"a.json\" includes itself"},
        {"deep nesting in a prefab", R"({"objects": [{"include": "deep.json"}]})", "deep.json: /: not valid JSON"},
        {"deep nesting in the scene", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": )" + deep + "}]}]}",
         "test-scene.json: /: not valid JSON: nested deeper"},
        {"number beyond a double", R"({"objects": [{"include": "huge.json"}]})", "huge.json: /: not valid JSON"},
        {"number beyond a float", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "test-scene.json: /objects/0/position: number out of range"},
        {"override type that is a number", R"({"objects": [{"include": "plain.json", "components": [{"type": 5}]}]})",
         "test-scene.json: /objects/0/components/0: a component needs a \"type\""},
        {"bad field inside a prefab", R"({"objects": [{"include": "typo.json", "name": "B"}]})",
         "typo.json: /components/0/lable: unknown field"},
        {"include out of the folder", R"({"objects": [{"include": "../outside.json"}]})",
         "../outside.json: /: a content path stays inside the content folder"},
        {"absolute reference", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "@/etc/passwd"}]}]})",
         "/etc/passwd: /: a content path is relative to the content folder"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        // Every row gets all the prefabs, though its scene names one at most. The rows that expect
        // a fault in test-scene.json therefore also show that broken files nobody includes do not
        // disturb a load.
        world.AddFile("loop.json", R"({"name": "Loop", "children": [{"include": "loop.json"}]})");
        // a.json and b.json include each other. Starting from a.json, the loop closes at the
        // include inside b.json, so b.json is the file the error names.
        world.AddFile("a.json", R"({"name": "A", "children": [{"include": "b.json"}]})");
        world.AddFile("b.json", R"({"name": "B", "children": [{"include": "a.json"}]})");
        world.AddFile("deep.json", R"({"name": "D", "children": )" + deep + "}");
        world.AddFile("huge.json", R"({"name": "H", "position": [1e400, 0, 0]})");
        world.AddFile("plain.json", R"({"name": "P", "components": [{"type": "Recorder"}]})");
        world.AddFile("typo.json", R"({"name": "T", "components": [{"type": "Recorder", "lable": "x"}]})");
        // Registered under the very path the scene asks for; the expected message is the path
        // rule, not "cannot open".
        world.AddFile("../outside.json", R"({"name": "O"})");
        try {
            world.LoadSceneJson(c.scene);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(world.scene().Objects().empty()) << c.what;
    }
}

// The audio device opens whatever file a clip names: it must be one inside the content.
TEST(ContentLoader, AudioClipFilesStayInsideTheContentFolder) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tidyroom-clips-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; create_symlink would
    // throw if the link already existed.
    std::filesystem::remove_all(dir);
    // No click.ogg is ever put here, yet the first two rows must load: the loader judges where the
    // path leads, not whether the sound exists.
    std::filesystem::create_directories(dir / "audio");
    // As text, audio/elsewhere/passwd stays in the folder. Only following the link shows that it
    // ends in /etc.
    std::filesystem::create_symlink("/etc", dir / "audio" / "elsewhere");
    struct Case {
        const char* what;
        std::string file;
        const char* expected; // empty: loads
    };
    const Case cases[] = {
        {"in the folder", "audio/click.ogg", ""},
        {"up and back in", "audio/../audio/click.ogg", ""},
        {"up and out", "../secret.ogg", "test-scene.json: /objects/0/components/0/file: a content path stays inside the content folder"},
        {"absolute", "/etc/passwd", "test-scene.json: /objects/0/components/0/file: a content path is relative to the content folder"},
        {"through a symlink", "audio/elsewhere/passwd", "test-scene.json: /objects/0/components/0/file: a content path stays inside the content folder"},
        {"empty", "", "test-scene.json: /objects/0/components/0/file: a content path is relative to the content folder"},
    };
    for (const Case& c : cases) {
        TestWorld world(dir.string());
        // The path is spliced into the JSON unescaped, so a row's file must not contain quotes or
        // backslashes.
        const std::string scene = R"({"objects": [{"name": "Clip", "components": [{"type": "AudioClip", "file": ")" + c.file + R"("}]}]})";
        try {
            world.LoadSceneJson(scene);
            EXPECT_STREQ(c.expected, "") << c.what << ": loaded";
        } catch (const platform::ContentError& e) {
            // Needed beside the next check: find("") matches at position 0 in any string, so a row
            // that should load would otherwise pass even when it throws.
            EXPECT_NE(std::string(c.expected), "") << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }

    // A bad path set by an include's override is the includer's fault, one in the prefab the prefab's.
    TestWorld world(dir.string());
    // A prefab file is itself one object, so its pointers start at /components, without the
    // /objects/0 of a scene.
    world.AddFile("clip.json", R"({"name": "C", "components": [{"type": "AudioClip", "file": "../prefab.ogg"}]})");
    try {
        world.LoadSceneJson(R"({"objects": [{"include": "clip.json"}]})");
        ADD_FAILURE() << "a prefab's clip out of the folder loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("clip.json: /components/0/file: a content path stays"), std::string::npos) << e.what();
    }
    // The prefab's own clip path is valid here, which leaves the override as the only possible
    // fault and test-scene.json as the file to name.
    world.AddFile("good.json", R"({"name": "G", "components": [{"type": "AudioClip", "file": "audio/a.ogg"}]})");
    try {
        world.LoadSceneJson(R"({"objects": [{"include": "good.json", "components": [{"type": "AudioClip", "file": "/tmp/x.ogg"}]}]})");
        ADD_FAILURE() << "an override's clip out of the folder loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("test-scene.json: /objects/0/components/0/file: a content path is relative"),
                  std::string::npos) << e.what();
    }
    // remove_all deletes the symlink itself and does not follow it, so /etc is left alone.
    std::filesystem::remove_all(dir);
}

// One include that renames, moves, overrides a field and adds a child, so each kind of merge can
// be checked on the same object.
TEST(ContentLoader, IncludesMergeComponentsAndKeepThePrefabsOwnPaths) {
    TestWorld world;
    world.AddFile("prefab.json", R"({"name": "Crate", "tag": "Box", "components": [
        {"type": "Recorder", "label": "crate", "target": "Lid"}],
        "children": [{"name": "Lid"}]})");
    // The override gives only label. The prefab's target must survive it, since components merge
    // field by field.
    world.LoadSceneJson(R"({"objects": [{"name": "Room", "children": [
        {"include": "prefab.json", "name": "Crate 2", "position": [1, 0, 0],
         "components": [{"type": "Recorder", "label": "second"}],
         "children": [{"name": "Sticker"}]}]}]})");
    // The include's name replaces "Crate", so the object is found under the new name only.
    platform::GameObject* crate = world.scene().FindByPath("Room/Crate 2");
    ASSERT_NE(crate, nullptr);
    auto* recorder = crate->GetComponent<Recorder>();
    EXPECT_EQ(recorder->label, "second");                                 // overridden field
    // "Lid" is looked up from the prefab's root, not from the scene's, and still resolves after
    // that root was renamed and placed under Room.
    EXPECT_EQ(recorder->target.Get(), world.scene().FindByPath("Room/Crate 2/Lid")); // "Lid" of the prefab
    EXPECT_EQ(crate->tag, "Box");                                          // kept from the prefab
    EXPECT_NE(world.scene().FindByPath("Room/Crate 2/Sticker"), nullptr);  // children appended
    // Had the override been added beside the prefab's Recorder, there would be three.
    EXPECT_EQ(crate->components().size(), 2u);                             // merged, not added twice
}

} // namespace

// A prefab included many times is read once per load: each include still gets the
// prefab as it stands (no override leaks into the next), and the next load reads
// files and checks paths anew.
TEST(ContentLoader, APrefabIncludedOftenBuildsTheSameEachTimeAndALaterLoadReadsTheFolderAgain) {
    const auto dir = std::filesystem::temp_directory_path() / ("tidyroom-reread-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "audio" / "sounds");
    TestWorld world(dir.string());
    world.AddFile("item.json", R"({"name": "Item", "components": [{"type": "Recorder", "label": "plain"}]})");
    world.LoadSceneJson(R"({"objects": [
        {"include": "item.json", "name": "Renamed", "components": [{"type": "Recorder", "label": "changed"}]},
        {"include": "item.json"},
        {"include": "item.json", "children": [{"name": "Child"}]},
        {"include": "item.json"}]})");
    // The checks below rely on the roots coming in the order the scene lists them.
    const std::vector<platform::GameObject*> roots = world.scene().RootObjects();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]->name, "Renamed");
    EXPECT_EQ(roots[0]->GetComponent<Recorder>()->label, "changed");
    // Each of these plain includes follows a changed one: 1 comes after the new name and label, 3
    // after the added Child. A change written into the shared prefab would show up here.
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(roots[i]->name, "Item") << i;
        EXPECT_EQ(roots[i]->GetComponent<Recorder>()->label, "plain") << i;
        EXPECT_TRUE(roots[i]->transform().children().empty()) << i;
    }

    // Between loads the prefab changes and a clip's folder turns into a way out.
    world.AddFile("item.json", R"({"name": "Item", "components": [{"type": "Recorder", "label": "edited"}]})");
    world.AddFile("clip.json", R"({"name": "C", "components": [{"type": "AudioClip", "file": "audio/sounds/x.ogg"}]})");
    world.AddFile("first.json", R"({"name": "F", "children": [{"include": "item.json"}, {"include": "clip.json"}]})");
    // This load must pick up the edited item.json, and it accepts the clip while audio/sounds is
    // still a real directory.
    const platform::Template& first = world.content().LoadTemplate("first.json");
    EXPECT_EQ(first.root()->transform().children().at(0)->gameObject().GetComponent<Recorder>()->label, "edited");
    // The directory has to go first, because create_symlink fails on a name that is taken.
    std::filesystem::remove_all(dir / "audio" / "sounds");
    std::filesystem::create_symlink("/etc", dir / "audio" / "sounds");
    // clip.json is unchanged since the load that accepted it; only the folder behind its path
    // differs. A path verdict remembered from that load would let it through.
    world.AddFile("second.json", R"({"name": "S", "children": [{"include": "clip.json"}]})");
    try {
        world.content().LoadTemplate("second.json");
        ADD_FAILURE() << "a clip through a new symlink out of the folder loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("a content path stays inside the content folder"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}
