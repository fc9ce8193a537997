// A scripted play killed with SIGKILL at seeded random moments: the store it leaves
// opens, passes SQLite's integrity check, starts the game without an error line and is
// never behind the last save seen before the kill. TIDYROOM_CRASH_RUNS (default 20) and
// TIDYROOM_CRASH_SEED choose how many kills and where (scripts/crash-test N).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The play-through of Level 1 with a save (key S) after every wait, then the next level.
std::string CrashScript() {
    std::istringstream in(Read(fs::path(TIDYROOM_CONTENT_DIR).parent_path() / "scripts" / "play-through" / "level1.txt"));
    std::string line, script;
    while (std::getline(in, line)) {
        script += line + "\n";
        if (line.rfind("wait", 0) == 0) script += "key S\n";
    }
    return script + "wait 6\ntap \"Next Level Button\"\nwait 1\nkey S\nwait 1\n";
}

pid_t Start(const std::vector<std::string>& args, const fs::path& out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

TEST(CrashSafety, AKilledPlayLeavesAStoreThatOpensChecksAndKeepsTheLastSave) {
    const char* runsText = std::getenv("TIDYROOM_CRASH_RUNS");
    const char* seedText = std::getenv("TIDYROOM_CRASH_SEED");
    const int runs = runsText ? std::atoi(runsText) : 20;
    std::mt19937_64 random(seedText ? std::strtoull(seedText, nullptr, 10) : 16);
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << CrashScript();
    const std::string store = (dir / "store.sqlite").string();

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(store + suffix);
        platform::KeyValueStore watch;
        ASSERT_TRUE(watch.Open(store));
        watch.Set("LevelSaves", testsupport::GameWorld::StoredProgress("Level 1", true));
        // Every distinct record seen, in the order they were committed. The play only
        // moves forward, so a store that ends on an earlier one than the last is behind.
        std::vector<std::string> seen{*watch.Get("LevelSaves")};

        const auto killAt = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 900000)(random));
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Start({TIDYROOM_BINARY, "--headless", "--store", store, "--script", (dir / "script.txt").string()},
                                dir / "play.txt");
        ASSERT_GT(pid, 0);
        int status = 0;
        bool exited = false;
        // Watch the saves as they are committed, until the moment comes.
        while (std::chrono::steady_clock::now() - start < killAt) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            if (auto now = watch.Get("LevelSaves"); now && *now != seen.back()) seen.push_back(*now);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "play.txt");
        }
        watch.Close();

        platform::KeyValueStore after;
        ASSERT_TRUE(after.Open(store));
        EXPECT_EQ(after.IntegrityCheck(), "ok");
        const std::optional<std::string> kept = after.Get("LevelSaves");
        ASSERT_TRUE(kept);
        const bool behind = *kept != seen.back() && std::find(seen.begin(), seen.end(), *kept) != seen.end();
        EXPECT_FALSE(behind) << "kept " << *kept << "\nafter seeing " << seen.back();
        after.Close();

        // The next start finds nothing to complain about.
        const fs::path log = dir / "next.log";
        const pid_t next = Start({TIDYROOM_BINARY, "--headless", "--store", store, "--frames", "5", "--log", log.string()},
                                 dir / "next.txt");
        ::waitpid(next, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "next.txt");
        EXPECT_EQ(Read(log).find("error:"), std::string::npos) << Read(log);
    }
    fs::remove_all(dir);
}

} // namespace
