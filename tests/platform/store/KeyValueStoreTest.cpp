/*
 * Checks a store of texts by key, kept in an SQLite file or in memory. Most tests write through
 * one store, let it close, and read through another, so that what is compared has really been to
 * the file. Failures come back as return values, and LogCapture shows that each was also logged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// A fresh folder under the system's temp folder, removed with the guard.
class TempFolder {
public:
    // Clears leftovers but doesn't create the folder, so a test can check that Open makes it. A
    // test that needs files there first creates the folder itself.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("tidyroom-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
    }
    // Tests declare the folder before their stores. Locals are destroyed in reverse order, so the
    // stores are closed before their files are removed.
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

int ErrorCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.level == LogLevel::Error;
    return n;
}

TEST(KeyValueStore, KeepsTextsInAFileAcrossReopening) {
    TempFolder folder;
    const std::string file = (folder.path / "nested" / "deeper" / "store.sqlite").string();
    // Keys come from outside: quotes and SQL must be stored as plain text.
    const std::string oddKey = R"(it's "odd"'); DROP TABLE kv; --)";
    LogCapture log;
    {
        // The inner scope closes this store before the file is opened again below.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file)); // makes the missing folders
        EXPECT_TRUE(store.Set("main", R"({"timer":0,"count":0})"));
        EXPECT_TRUE(store.Set("main", R"({"timer":5,"count":1})")); // replaces
        EXPECT_TRUE(store.Set(oddKey, "caf\xC3\xA9\n\"quoted\""));
        EXPECT_TRUE(store.Set("gone", "x"));
        EXPECT_TRUE(store.Remove("gone"));
        // Removing a key that isn't there counts as success and logs no error.
        EXPECT_TRUE(store.Remove("never-there"));
        EXPECT_FALSE(store.Has("gone"));
        EXPECT_EQ(store.Get("gone"), std::nullopt);
    }
    EXPECT_EQ(log.Count(R"(store: saved "main")"), 2);
    EXPECT_EQ(log.Count(R"(store: removed "gone")"), 1);
    EXPECT_EQ(ErrorCount(log), 0);

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.Get("main"), R"({"timer":5,"count":1})");
    EXPECT_EQ(reopened.Get(oddKey), "caf\xC3\xA9\n\"quoted\"");
    EXPECT_TRUE(reopened.Has(oddKey));
    // The odd key starts with "i" and comes before "main", though "main" was stored first: the
    // keys come back sorted, not in order of insertion.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{oddKey, "main"}));
}

// Set keeps its statement while the store is open: a reopened store must get its own,
// and each write must bind its own texts, not the previous write's.
TEST(KeyValueStore, WritesGoToTheStoreOpenNowAfterReopening) {
    TempFolder folder;
    const std::string first = (folder.path / "first.sqlite").string();
    const std::string second = (folder.path / "second.sqlite").string();
    KeyValueStore store;
    ASSERT_TRUE(store.Open(first));
    // The same string object is reused for the next write, so a binding left over from the first
    // write would show up as a wrong value in the file.
    std::string text = R"({"money":1})";
    ASSERT_TRUE(store.Set("wallet", text));
    text = R"({"money":22})";
    ASSERT_TRUE(store.Set("wallet", text));
    ASSERT_TRUE(store.Set("stats", "{}"));
    // Opens another file without closing the first. Later writes must land in the second file
    // only, and the first must keep what it has.
    ASSERT_TRUE(store.Open(second));
    ASSERT_TRUE(store.Set("wallet", R"({"money":333})"));
    store.Close();

    KeyValueStore a;
    ASSERT_TRUE(a.Open(first));
    EXPECT_EQ(a.Get("wallet"), R"({"money":22})");
    EXPECT_EQ(a.Get("stats"), "{}");
    KeyValueStore b;
    ASSERT_TRUE(b.Open(second));
    // "stats" was written before the switch, so it must not appear here.
    EXPECT_EQ(b.Keys(), std::vector<std::string>{"wallet"});
    EXPECT_EQ(b.Get("wallet"), R"({"money":333})");
}

TEST(KeyValueStore, InMemoryStoresAreSeparateAndVanishOnClose) {
    KeyValueStore a;
    KeyValueStore b;
    ASSERT_TRUE(a.Open(":memory:"));
    ASSERT_TRUE(b.Open(":memory:"));
    a.Set("k", "1");
    EXPECT_FALSE(b.Has("k"));
    a.Close();
    ASSERT_TRUE(a.Open(":memory:"));
    EXPECT_TRUE(a.Keys().empty());
    EXPECT_FALSE(std::filesystem::exists(":memory:")); // no file of that name was made
}

TEST(KeyValueStore, FailuresAreLoggedAndReportedNeverThrown) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path);
    // Two ways for opening to fail. A plain file in the place of a folder means the path can't be
    // created. The junk file can be opened, but SQLite looks at the header only on first access,
    // so the store has to touch the database before it reports success.
    const auto blocker = folder.path / "plain-file";
    const auto junk = folder.path / "junk.sqlite";
    std::ofstream(blocker) << "a file where a folder should be";
    std::ofstream(junk) << "this is not an SQLite database, not even close, but long enough to be read";

    struct Case {
        const char* what;
        std::string path;
    };
    for (const Case& c : {Case{"parent is a file", (blocker / "store.sqlite").string()},
                          Case{"not a database", junk.string()}}) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one error belongs to this Open alone.
        LogCapture log;
        KeyValueStore store;
        EXPECT_FALSE(store.Open(c.path));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_TRUE(log.Contains(c.path));
    }

    LogCapture log;
    // Get returns nothing both for a missing key and for a closed store; the logged error is what
    // tells them apart. The five calls below log one each.
    KeyValueStore closed;
    EXPECT_FALSE(closed.Set("main", "{}"));
    EXPECT_FALSE(closed.Remove("main"));
    EXPECT_EQ(closed.Get("main"), std::nullopt);
    EXPECT_FALSE(closed.Has("main"));
    EXPECT_TRUE(closed.Keys().empty());
    EXPECT_EQ(ErrorCount(log), 5);
    EXPECT_FALSE(log.Contains("store: saved"));
}

TEST(KeyValueStore, DefaultPathFollowsXdgDataHomeThenHome) {
    // Restores the environment whatever the outcome.
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(std::string n) : name(std::move(n)) {
            // Copies the text, since the pointer from getenv may stop being valid once setenv
            // changes the variable.
            if (const char* v = std::getenv(name.c_str())) value = v;
        }
        // A variable that was unset is unset again instead of being set to an empty text, because
        // the two are different states.
        ~SavedEnv() {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    };
    SavedEnv xdg("XDG_DATA_HOME");
    SavedEnv home("HOME");

    struct Case {
        const char* xdg; // null: unset
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    for (const Case& c : {Case{"/data", "/home/u", "/data/tidyroom/store.sqlite"},
                          Case{nullptr, "/home/u", "/home/u/.local/share/tidyroom/store.sqlite"},
                          Case{"", "/home/u", "/home/u/.local/share/tidyroom/store.sqlite"},
                          Case{"relative/dir", "/home/u", "/home/u/.local/share/tidyroom/store.sqlite"}}) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(KeyValueStore::DefaultPath(), std::filesystem::path(c.expected));
    }
}

} // namespace
