/*
 * Tests command-line parsing, version comparison, the store's version guard and the window
 * settings file in process, then runs the real binary once through the shell. The in-process tests
 * use an in-memory store or a temporary folder. The run at the end prepares a store on disk, lets
 * the game use it, and then reads back its two output streams, its log file and the store. Store
 * contents have to be written before the guard or the game sees them, because a store stamped by a
 * newer game drops later writes. Folder names carry the process id, so test processes running side
 * by side do not share files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <sys/wait.h>

#include "app/CommandLine.h"
#include "app/StoreVersion.h"
#include "app/WindowSettingsFile.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// The parser gives either an exit code or something to run with, and this folds both into one
// number. The arguments come by value because the program name goes in front and argv needs
// writable text: {"--version"} becomes an argv of two and gives 0.
int ParseExit(std::vector<std::string> args) {
    args.insert(args.begin(), "tidyroom");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken after the insert, and by
    // reference; a copy in the loop would leave them dangling.
    for (std::string& a : args) argv.push_back(a.data());
    const auto parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    return -1; // parsed: the game would run
}

TEST(CommandLine, NumbersAndChoicesAreCheckedAtParseTime) {
    struct Case {
        std::vector<std::string> args;
        int exit; // -1: accepted
    };
    // The long seed is 2^64 - 1, the largest unsigned 64-bit number, and has to pass; the longer
    // frame count does not fit in 64 bits and must be refused, not wrapped or clamped. "nan" and
    // "inf" are spellings that standard floating-point parsing accepts, so they need a refusal of
    // their own.
    const Case cases[] = {
        {{"--frames", "10"}, -1},
        {{"--frames", "-1"}, 2},
        {{"--frames", "1e3"}, 2},
        {{"--frames", "99999999999999999999999"}, 2},
        {{"--seconds", "2.5"}, -1},
        {{"--seconds", "nan"}, 2},
        {{"--seconds", "inf"}, 2},
        {{"--seconds", "-1"}, 2},
        {{"--seed", "18446744073709551615"}, -1},
        {{"--seed", "-3"}, 2},
        {{"--vsync", "adaptive"}, -1},
        {{"--vsync", "maybe"}, 2},
        {{"--quiet", "--verbose"}, 2},
        {{"--fullscreen", "--screenshot-dir", "/tmp"}, -1},
        {{"--version"}, 0},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the joined arguments tell which one failed.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(ParseExit(c.args), c.exit) << line;
    }
}

TEST(StoreVersion, VersionsCompareNumberByNumber) {
    struct Case {
        const char* theirs;
        const char* ours;
        bool newer;
    };
    // 0.10.0 against 0.9.2 is decided by 10 > 9, where comparing text would put "10" first. A
    // number left out counts as zero, so 0.4 equals 0.4.0. Equal versions and text that is no
    // version are not newer.
    const Case cases[] = {
        {"0.4.0", "0.4.0", false}, {"0.5.0", "0.4.0", true},  {"0.10.0", "0.9.2", true}, {"1", "0.9", true},
        {"0.4", "0.4.0", false},   {"0.4.1", "0.4", true},    {"junk", "0.4.0", false},   {"0.3.9", "0.4.0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::StoreVersion::IsNewer(c.theirs, c.ours), c.newer) << c.theirs << " vs " << c.ours;
}

// Guard answers true when the store belongs to a newer game, and from then on that store object
// accepts changes without keeping them.
TEST(StoreVersion, AStoreFromANewerGameIsKeptAsItIsAndAnOlderOneIsStamped) {
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(":memory:"));
    EXPECT_FALSE(app::StoreVersion::Guard(store, "0.4.0"));
    EXPECT_EQ(store.Get("store.version"), "0.4.0") << "a fresh store is stamped";

    // Both values go in before the second Guard call; after it they would no longer be stored.
    store.Set("store.version", "9.0.0");
    store.Set("LevelSaves", "{\"newer\":true}");
    EXPECT_TRUE(app::StoreVersion::Guard(store, "0.4.0"));
    // Set and Remove still report success, so callers take their normal path; only reading the
    // value back shows that nothing changed.
    EXPECT_TRUE(store.Set("LevelSaves", "{\"older\":true}")) << "the game plays on";
    EXPECT_TRUE(store.Remove("LevelSaves"));
    EXPECT_EQ(store.Get("LevelSaves"), "{\"newer\":true}") << "nothing was written";
    EXPECT_EQ(store.Get("store.version"), "9.0.0");
}

TEST(WindowSettingsFile, TheWindowIsRememberedAndABrokenFileMeansDefaults) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The folder "nested" does not exist yet, so the save below also proves that missing parent
    // folders are made.
    const app::WindowSettingsFile file(dir / "nested" / "settings.json");
    EXPECT_FALSE(file.Load().size) << "no file: defaults";

    app::WindowSettings left;
    left.size = glm::ivec2(600, 800);
    // A negative x is a real position, for a window partly past the left edge, and must not be
    // taken for a missing one.
    left.position = glm::ivec2(-20, 40);
    left.fullscreen = true;
    left.vsync = "adaptive";
    ASSERT_TRUE(file.Save(left));
    const app::WindowSettings back = file.Load();
    EXPECT_EQ(back.size, left.size);
    EXPECT_EQ(back.position, left.position);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.vsync, "adaptive");

    // The first text fails as a whole. The second is valid JSON with three bad fields: a size out
    // of range, an unknown vsync word, and a number where a boolean belongs. Each must fall back
    // to its default.
    for (const char* text : {"not json", "{\"windowSize\":[1000000,5],\"vsync\":\"fast\",\"fullscreen\":1}"}) {
        // The temporary stream closes at the end of the statement, so Load sees the whole text.
        std::ofstream(file.path()) << text;
        const app::WindowSettings read = file.Load();
        EXPECT_FALSE(read.size) << text;
        EXPECT_FALSE(read.fullscreen) << text;
        EXPECT_EQ(read.vsync, "on") << text;
    }
    fs::remove_all(dir);
}

// A file that cannot be opened gives an empty string, so a search for expected text then fails as
// an ordinary check.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real binary: information on stdout, warnings on stderr, the last run's log in
// the state folder, the content from TIDYROOM_DATA, and a newer store left alone.
TEST(DesktopRun, StreamsFilesAndANewerStore) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-desktop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path storePath = dir / "store.sqlite";
    {
        // The scope ends this store object before the game opens the same file.
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(storePath.string()));
        store.Set("store.version", "99.0.0");
        store.Set("wallet", "{\"money\":5}");
    }
    // The variables are set for this one command only. The two streams go to separate files
    // because the checks are about which line lands where.
    const std::string command = "env XDG_STATE_HOME=" + (dir / "state").string() + " TIDYROOM_DATA=" +
                                std::string(TIDYROOM_CONTENT_DIR) + " " + TIDYROOM_BINARY + " --headless --frames 5 --store " +
                                storePath.string() + " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    // The status from system also encodes death by a signal; the exit code means something only
    // once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "err.txt");

    const std::string out = Read(dir / "out.txt"), err = Read(dir / "err.txt");
    EXPECT_NE(out.find("info: run: headless"), std::string::npos);
    EXPECT_NE(out.find("content " + std::string(TIDYROOM_CONTENT_DIR)), std::string::npos);
    EXPECT_EQ(out.find("warning:"), std::string::npos) << "warnings go to stderr";
    EXPECT_NE(err.find("warning: store: written by Tidy Room 99.0.0"), std::string::npos) << err;
    EXPECT_EQ(err.find("info:"), std::string::npos);
    EXPECT_NE(Read(dir / "state" / "tidyroom" / "last-run.log").find("debug: "), std::string::npos)
        << "the last run's log has every line";

    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(storePath.string()));
    // The money tells the two outcomes apart: a game that had replaced the record with a fresh one
    // would not leave 5 there.
    EXPECT_EQ(store.Get("wallet"), "{\"money\":5}") << "the quit save wrote nothing";
    EXPECT_FALSE(store.Has("LevelSaves"));
    EXPECT_EQ(store.Get("store.version"), "99.0.0");
    fs::remove_all(dir);
}

} // namespace
