// `tidyroom --check-content` on the shipped content and on copies with one fault each:
// the shipped levels pass, and each fault is one line naming its level.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Edits one JSON file of the content copy in place.
void Edit(const fs::path& file, const std::function<void(ordered_json&)>& change) {
    // The ordered type keeps the keys in the file's order, so the edited copy differs from the
    // original in the changed value alone, apart from layout.
    ordered_json json = ordered_json::parse(Read(file));
    change(json);
    // The stream is a temporary and closes with this statement, so the program started next reads
    // a complete file.
    std::ofstream(file) << json.dump(2);
}

// Searches direct children only and returns a reference into the level, so edits through it change
// the document. It throws when the name is missing; otherwise a renamed object would leave a case
// without its fault.
ordered_json& Child(ordered_json& level, const std::string& name) {
    for (auto& child : level["children"])
        if (child.value("name", "") == name) return child;
    throw std::runtime_error("no child " + name);
}

// Drops blank lines, so the comparison counts only lines that say something.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(ContentCheck, TheShippedLevelsPassAndEachFaultIsOneLineNamingItsLevel) {
    // One fault, or none, with the exit code and the single line of output it must produce.
    struct Case {
        const char* what;
        const char* file; // under content/; empty: no change
        std::function<void(ordered_json&)> change;
        int code;
        std::string line;
    };
    // The return type is spelled out because a plain lambda would return a copy, and edits to that
    // copy would be lost. Cases capture it by reference, so it has to outlive the loop below.
    auto root = [](ordered_json& level) -> ordered_json& { return level["components"][0]; };
    // Each fault is made as small as possible so that it sets off one message only. The level
    // renamed to "Level 1" is reported with its place in the list, as the name no longer tells the
    // two apart. The overlay button's fault sits in a prefab and is reported under the level that
    // uses it.
    const Case cases[] = {
        {"shipped", "", nullptr, 0, "content: every level looks playable"},
        {"no GuidId", "levels/level2.json", [](ordered_json& l) { Child(l, "Trash 3")["components"][0]["GuidId"] = 0; },
         2, "Level 2: rubbish \"Trash 3\" has no GuidId"},
        {"no tag", "levels/level2.json", [](ordered_json& l) { Child(l, "Trash 3")["tag"] = "Untagged"; }, 2,
         "Level 2: rubbish \"Trash 3\" has no ItemTrash tag"},
        {"bar item without a place", "levels/level2.json",
         [&](ordered_json& l) { root(l)["ScrollBarUiItems"].push_back("@prefabs/bar/lamp_entry.json"); }, 2,
         "Level 2: bar item \"Lamp Entry\" has no snap place that accepts it"},
        {"place beyond the border", "levels/level1.json",
         [](ordered_json& l) { Child(l, "Furnishing Places")["children"][0]["position"][0] = -12; }, 2,
         "Level 1: snap place \"Plant Place\" is outside the camera border"},
        {"start view too wide", "levels/level2.json", [&](ordered_json& l) { root(l)["StartZoom"] = 9; }, 2,
         "Level 2: the start view shows the void beyond the camera border"},
        {"start view off to the side", "levels/level3.json",
         [&](ordered_json& l) { root(l)["StartPos"][0] = root(l)["StartPos"][0].get<double>() + 2.0; }, 2,
         "Level 3: the start view shows the void beyond the camera border"},
        {"duplicate name", "levels/level3.json", [&](ordered_json& l) { root(l)["Name"] = "Level 1"; }, 2,
         "Level 1 (level 3 of the list): the name of an earlier level too"},
        {"no name", "levels/level3.json", [&](ordered_json& l) { root(l)["Name"] = ""; }, 2,
         "level 3 of the list: has no name"},
        {"overlay button without choices", "prefabs/material/level1/rug_button.json",
         [](ordered_json& b) { b["components"][0]["ChangeMaterialItemRefs"] = ordered_json::array(); }, 2,
         "Level 1: overlay button 1 (\"Rug Field\") has no choices"},
    };
    const fs::path base = fs::temp_directory_path() / ("tidyroom-check-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy; otherwise the faults would pile up and later cases
        // would print more than one line.
        fs::remove_all(base);
        fs::create_directories(base);
        fs::copy(TIDYROOM_CONTENT_DIR, base / "content", fs::copy_options::recursive);
        // The shipped case names no file and has no change function, and calling an empty
        // std::function would throw.
        if (*c.file) Edit(base / "content" / c.file, c.change);
        // Errors go to the same file as normal output, so a stray message on either stream breaks
        // the comparison of lines.
        const std::string command = std::string(TIDYROOM_BINARY) + " --check-content --quiet --store :memory: --content " +
                                    (base / "content").string() + " > " + (base / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string out = Read(base / "out.txt");
        EXPECT_EQ(WEXITSTATUS(status), c.code) << out;
        // Compares the full list, so a second message fails the case even when the expected one is
        // there.
        EXPECT_EQ(Lines(out), std::vector<std::string>{c.line});
    }
    fs::remove_all(base);
}

} // namespace
