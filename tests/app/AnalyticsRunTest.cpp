// The real binary's analytics: the events file, the collector, the kill.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsClient.h"
#include "platform/store/KeyValueStore.h"
#include "support/ChildTest.h"
#include "support/GameWorld.h"
#include "support/LoopbackCollector.h"

extern char** environ;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Gives every test a folder of its own holding the store, the log, the script and the events file.
// Runs within one test share that store, which is what lets a later run pick up what an earlier
// one left.
class AnalyticsRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("tidyroom-analytics-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring its old store and
        // events along.
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "store.sqlite").string();
        events = dir / "events.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every run is headless and keeps its store and log inside the test's folder; the caller's
    // options follow at the end.
    std::vector<std::string> Args(const std::vector<std::string>& extra) const {
        std::vector<std::string> args{TIDYROOM_BINARY, "--headless", "--store", store, "--log",
                                      (dir / "log.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    pid_t Spawn(const std::vector<std::string>& extra) const {
        // This vector must live until posix_spawn returns, because argv only points into its
        // strings. The null pointer pushed last ends the list.
        std::vector<std::string> args = Args(extra);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // Passing environ hands the child whatever the test has set with setenv, which the loader
        // test depends on.
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // Blocks until the process ends and gives its exit code. A failed start, a failed wait and a
    // death by signal all give -1, so none of them can pass for an exit code.
    int Run(const std::vector<std::string>& extra) const {
        const pid_t pid = Spawn(extra);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Script(const std::string& text) const {
        const std::string path = (dir / "script.txt").string();
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    // Parses one JSON object per line. A file that does not exist reads as no events, while a
    // broken line throws and fails the test.
    std::vector<Json> Events() const {
        std::vector<Json> lines;
        std::ifstream in(events);
        std::string line;
        while (std::getline(in, line)) lines.push_back(Json::parse(line));
        return lines;
    }
    // Reads the file afresh on each call, so the result reflects all runs finished so far.
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> found;
        for (const Json& e : Events())
            if (e["name"] == name) found.push_back(e);
        return found;
    }
    void Preset(const std::string& key, const std::string& value) const {
        platform::KeyValueStore kv;
        kv.Open(store);
        kv.Set(key, value);
    }
    // A key that is not stored gives an empty string, so a missing value and an empty one look
    // alike here.
    std::string Stored(const std::string& key) const {
        platform::KeyValueStore kv;
        kv.Open(store);
        return kv.Get(key).value_or("");
    }

    fs::path dir;
    std::string store;
    fs::path events;
};

TEST_F(AnalyticsRun, ALaunchWithSavedProgressWritesOneFinishAndAPauseWritesPlayTimeAndLeave) {
    Json saved = Json::parse(testsupport::GameWorld::StoredProgress("Level 2"));
    // A recognisable progress value: finding 67 again in the event shows that it came from the
    // store and not from play.
    saved["LeaveGameProgess"] = 67;
    Preset("LevelSaves", saved.dump());
    ASSERT_EQ(Run({"--analytics", events.string(), "--script", Script("wait 1.5\npause on\npause off\nwait 0.5\n")}),
              0);

    const std::vector<Json> finished = Named("level_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["params"]["progress"], 67);
    EXPECT_EQ(finished[0]["params"]["result"], "Win");
    EXPECT_EQ(finished[0]["params"]["time"], 0);
    EXPECT_TRUE(Named("level_start").empty());
    ASSERT_EQ(Named("playtime").size(), 1u);
    // The pause comes after 1.5 s of play, which is reported as 1 whole second.
    EXPECT_EQ(Named("playtime")[0]["params"]["time"], 1);
    EXPECT_EQ(Json::parse(Stored("LevelSaves"))["GameResult"], "Leave");
    EXPECT_EQ(Stored(platform::AnalyticsClient::kInstallIdKey), Events()[0]["install"]);
}

TEST_F(AnalyticsRun, NoAnalyticsWritesNothingAndABadCollectorUrlIsABadArgument) {
    // Both options are given on purpose: --no-analytics has to win over the named events file,
    // which must not even be created.
    ASSERT_EQ(Run({"--no-analytics", "--analytics", events.string(), "--frames", "5"}), 0);
    EXPECT_FALSE(fs::exists(events));
    // The scheme is what is wrong with this address; exit code 2 is the program's answer to a bad
    // argument.
    EXPECT_EQ(Run({"--analytics-url", "ftp://127.0.0.1/x", "--frames", "1"}), 2);
}

// Killed while its collector holds the only delivery; the event waits in the queue
// and the next start hands it to the events file once.
TEST_F(AnalyticsRun, AKilledRunLosesNoEventAndTheNextStartsDeliverItOnce) {
    testsupport::LoopbackCollector collector({{200, 30.0}}); // takes the request, never answers in time
    ASSERT_TRUE(collector.ok());
    const pid_t pid = Spawn({"--analytics-url", collector.Url(), "--seconds", "600"});
    ASSERT_GT(pid, 0);
    // Waits until the collector holds a request, for 20 seconds at most. If none arrives, the kill
    // still happens and the check for exactly one received batch fails instead of the test
    // hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!collector.Stalling() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Shows that the signal ended the process and that it had not already exited by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(collector.Received().size(), 1u);
    // The id identifies the event across runs, since its name alone also fits the events of later
    // launches.
    const std::string killedId = Json::parse(collector.Received()[0].second)["events"][0]["id"];

    // Two starts on the same store: the first can deliver the queued event, and the second would
    // expose a repeat if the event had stayed in the queue.
    for (int run = 0; run < 2; ++run) ASSERT_EQ(Run({"--analytics", events.string(), "--frames", "3"}), 0);
    int copies = 0;
    for (const Json& e : Events()) copies += e["id"] == killedId;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Named("level_finish").size(), 3u); // the killed run's and one of each later run
}

TEST_F(AnalyticsRun, TheCollectorUrlOnTheCommandLineReceivesTheBatches) {
    testsupport::LoopbackCollector collector({});
    ASSERT_TRUE(collector.ok());
    ASSERT_EQ(Run({"--analytics-url", collector.Url(), "--frames", "5"}), 0);
    // Run has waited for the process to end, so the batches can be read at once, without polling.
    ASSERT_GE(collector.Received().size(), 1u);
    const Json batch = Json::parse(collector.Received()[0].second);
    EXPECT_EQ(batch["events"][0]["name"], "level_finish");
}

// The HTTP library (and the ~27 it pulls in) is read from disk only by a run that
// posts to a collector; the dynamic loader's own record says which files it opened.
TEST_F(AnalyticsRun, OnlyARunWithACollectorLoadsTheHttpLibrary) {
    testsupport::LoopbackCollector collector({});
    ASSERT_TRUE(collector.ok());
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool loads;
    } cases[] = {
        {"none", {"--no-analytics"}, false},
        {"events file", {"--analytics", events.string()}, false},
        {"collector", {"--analytics-url", collector.Url()}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path record = dir / (std::string("loader-") + c.name);
        // Asks glibc's dynamic loader to log the files it handles and to write that log to the
        // named file. The variables are set in the test's own process and inherited by the child.
        setenv("LD_DEBUG", "files", 1);
        setenv("LD_DEBUG_OUTPUT", record.c_str(), 1);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "2"});
        const int code = Run(args);
        // Cleared before the exit code is asserted, so that a failure here does not leave the
        // loader's logging on for later tests.
        unsetenv("LD_DEBUG");
        unsetenv("LD_DEBUG_OUTPUT");
        ASSERT_EQ(code, 0);
        std::string opened;
        // The loader appends a dot and the process id to the name it was given, so the record is
        // found by its prefix.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(record.filename().string() + ".", 0) == 0)
                opened += testsupport::ReadFile(entry.path());
        // Every run opens the C library. Without this check an empty record would satisfy the
        // cases that expect no HTTP library.
        ASSERT_NE(opened.find("libc.so.6"), std::string::npos); // the record was written
        EXPECT_EQ(opened.find("libcurl.so") != std::string::npos, c.loads);
        const std::string log = testsupport::ReadFile(dir / "log.txt");
        // The program's own log must agree with the loader's record.
        EXPECT_EQ(log.find("analytics: loaded libcurl") != std::string::npos, c.loads);
    }
    EXPECT_GE(collector.Received().size(), 1u); // and the collector run did post
}

} // namespace
