/*
 * Checks that reported events are queued in a store, sent in batches to a sink, and then removed,
 * retried or dropped depending on the sink's answer. Most tests use Fixture, which joins a client
 * to a hand-moved clock and to a MemorySink whose record the test shares: outcomes are scripted
 * before a send and batches read after it. Time passes there just when a test adds to now, so
 * timers and back-offs need no waiting. The file tests write JSON lines into a TempFolder, and the
 * last one kills a child process to show that a queued event survives.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/JsonLinesSink.h"
#include "platform/store/KeyValueStore.h"
#include "support/MemorySink.h"

using platform::AnalyticsClient;
using platform::AnalyticsSink;
using testsupport::MemorySink;
using Json = nlohmann::ordered_json;

namespace {

class TempFolder {
public:
    TempFolder() {
        // There is a current test just while one is running, so the folder has to be created
        // inside a test body.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("tidyroom-analytics-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; a path that doesn't exist
        // isn't an error here.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// A missing file gives an empty list, while a line that isn't valid JSON throws and fails the
// test.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(Json::parse(line));
    return lines;
}

// A client on its own clock, with a sink whose answers the test scripts.
struct Fixture {
    platform::Scene scene;
    AnalyticsClient client{scene};
    double now = 100.0;
    std::shared_ptr<MemorySink::Record> sink = std::make_shared<MemorySink::Record>();

    explicit Fixture(AnalyticsClient::Settings settings = {}) {
        // Captures this, so a Fixture must stay where it was built: the clock reads now through
        // that address.
        client.SetClock([this] { return now; });
        client.Open(":memory:", settings);
        client.AddSink(std::make_unique<MemorySink>(sink));
    }
    void Report(const std::string& name) { client.Report(name, {{"n", std::int32_t{1}}}); }
};

TEST(AnalyticsClient, EachEventCarriesIdSessionInstallTimeAndItsParametersInOrder) {
    Fixture f;
    f.client.Report("level_finish", {{"level_number", std::int32_t{3}},
                                     {"level_name", std::string("Level 3")},
                                     {"result", std::string("Win")},
                                     {"progress", std::int32_t{100}}});
    f.client.Report("playtime", {{"time", std::int32_t{7}}});
    f.client.Flush();

    ASSERT_EQ(f.sink->events.size(), 2u);
    const Json& e = f.sink->events[0];
    // ordered_json keeps the keys in the order they were written, so this compares the order too
    // and not just the set.
    std::vector<std::string> keys;
    for (auto it = e.begin(); it != e.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "session", "install", "timestamp", "name", "params"}));
    EXPECT_EQ(e["name"], "level_finish");
    EXPECT_EQ(e["params"].dump(), R"({"level_number":3,"level_name":"Level 3","result":"Win","progress":100})");
    EXPECT_EQ(e["session"], f.client.sessionId());
    EXPECT_EQ(e["install"], f.client.installId());
    EXPECT_NE(e["id"], f.sink->events[1]["id"]);
    EXPECT_EQ(e["session"], f.sink->events[1]["session"]);
    EXPECT_EQ(e["id"].get<std::string>().size(), 36u);
    EXPECT_EQ(e["timestamp"].get<std::string>().back(), 'Z');
    EXPECT_EQ(f.client.Queued(), 0u);
}

TEST(AnalyticsClient, TheInstallIdIsRandomAndKeptInTheStoreWhileEachRunHasItsOwnSession) {
    // first and second share one scene and so one key-value store, while other has a store of its
    // own. The three event queues are separate in-memory databases, so the shared install id has
    // to come through the key-value store.
    platform::Scene scene, elsewhere;
    platform::KeyValueStore& store = scene.System<platform::KeyValueStore>();
    store.Open(":memory:");
    elsewhere.System<platform::KeyValueStore>().Open(":memory:");
    AnalyticsClient first(scene), second(scene), other(elsewhere);
    first.Open(":memory:", {});
    second.Open(":memory:", {});
    other.Open(":memory:", {});
    EXPECT_EQ(store.Get(AnalyticsClient::kInstallIdKey), first.installId());
    EXPECT_EQ(second.installId(), first.installId());
    EXPECT_NE(second.sessionId(), first.sessionId());
    EXPECT_NE(other.installId(), first.installId()); // another install, another id
}

TEST(AnalyticsClient, TheTimerDeliversAtTheFirstPollAndThenEveryThirtySeconds) {
    Fixture f;
    f.Report("a");
    f.client.Poll(); // the first poll hands over what is waiting, from this run or an earlier one
    EXPECT_EQ(f.sink->events.size(), 1u);

    f.Report("b");
    f.now += 29.0;
    f.client.Poll();
    EXPECT_EQ(f.sink->events.size(), 1u);
    f.now += 1.0;
    f.client.Poll();
    EXPECT_EQ(f.sink->events.size(), 2u);

    f.Report("c");
    f.client.OnApplicationPause(true); // and at the pause, at once
    EXPECT_EQ(f.sink->events.size(), 3u);
}

TEST(AnalyticsClient, AFailedBatchStaysQueuedAndIsRetriedWithGrowingJitteredBackOff) {
    AnalyticsClient::Settings settings;
    settings.retryBaseSeconds = 2;
    settings.retryMaxSeconds = 5;
    Fixture f(settings);
    f.sink->script = {AnalyticsSink::Outcome::Retry, AnalyticsSink::Outcome::Retry, AnalyticsSink::Outcome::Retry};
    f.Report("a");
    // The first of the three scripted failures happens here, so each turn of the loop below waits
    // out the back-off from one failure: the first two turns fail again and the third gets the
    // send through.
    f.client.Flush();
    EXPECT_EQ(f.sink->sends, 1u);
    EXPECT_EQ(f.client.Queued(), 1u);

    // Each wait lies between half and all of min(5, 2 * 2^failures): 1-2 s, 2-4 s, then 2.5-5 s.
    const double lowest[] = {1.0, 2.0, 2.5};
    const double highest[] = {2.0, 4.0, 5.0};
    for (int failure = 0; failure < 3; ++failure) {
        const double start = f.now;
        const std::size_t sends = f.sink->sends;
        while (f.sink->sends == sends && f.now - start < 10.0) {
            f.now += 0.05;
            f.client.Flush(); // a flush does not cut a back-off short
            f.client.Poll();
        }
        SCOPED_TRACE(failure);
        EXPECT_GE(f.now - start, lowest[failure] - 1e-9);
        // The clock moves in steps of 0.05, so a send can be seen up to one step after its wait
        // ended; the remaining 0.001 is for rounding.
        EXPECT_LE(f.now - start, highest[failure] + 0.051);
    }
    EXPECT_EQ(f.sink->events.size(), 1u); // the fourth send was taken
    EXPECT_EQ(f.client.Queued(), 0u);
}

TEST(AnalyticsClient, ARefusedBatchIsDroppedWithOneWarningAndTheNextOneGoes) {
    Fixture f;
    platform::LogCapture log;
    f.sink->script = {AnalyticsSink::Outcome::Refused};
    f.Report("rejected");
    f.client.Flush();
    f.Report("accepted");
    f.client.Flush();
    ASSERT_EQ(f.sink->events.size(), 1u);
    EXPECT_EQ(f.sink->events[0]["name"], "accepted");
    EXPECT_EQ(f.client.Queued(), 0u);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == platform::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("refused a batch of 1 events (scripted); dropped"));
}

TEST(AnalyticsClient, TheQueueKeepsTheNewestThousandAndTheNextBatchCarriesTheDroppedCount) {
    Fixture f;
    f.sink->script = {AnalyticsSink::Outcome::Retry}; // the sink is away while the events pile up
    f.Report("first");
    f.client.Flush();
    // With "first" still queued, 1 + 1004 = 1005 events meet a limit of 1000, so the five oldest
    // go.
    for (int i = 0; i < 1004; ++i) f.Report("e" + std::to_string(i));
    EXPECT_EQ(f.client.Queued(), 1000u);

    f.now += 10.0;
    f.client.Poll();
    ASSERT_GE(f.sink->batches.size(), 3u);
    // Index 0 is the failed send of "first", so the first batch after the back-off is at index 1.
    EXPECT_EQ(f.sink->batches[1].dropped, 5);   // "first" and e0..e3
    EXPECT_EQ(f.sink->batches[1].events.size(), 50u);
    EXPECT_EQ(f.sink->batches[2].dropped, 0);   // passed on once
    EXPECT_EQ(f.sink->events.size(), 1000u);
    EXPECT_EQ(f.sink->events.front()["name"], "e4");
    EXPECT_EQ(f.sink->events.back()["name"], "e1003");
    EXPECT_EQ(f.client.Queued(), 0u);
}

TEST(AnalyticsClient, TurnedOffItQueuesAndDeliversNothing) {
    Fixture f;
    f.client.SetEnabled(false);
    f.Report("a");
    f.client.Flush();
    f.client.Poll();
    EXPECT_EQ(f.client.Queued(), 0u);
    EXPECT_TRUE(f.sink->batches.empty());
}

TEST(AnalyticsClient, JsonLinesFileGetsOneEventALineAndTheDroppedCountOnTheFirstLine) {
    TempFolder folder;
    const auto file = folder.path / "events.jsonl";
    platform::Scene scene;
    AnalyticsClient::Settings settings;
    settings.capacity = 2;
    AnalyticsClient client(scene);
    client.Open(":memory:", settings);
    client.AddSink(std::make_unique<platform::JsonLinesSink>(file));
    client.Report("a", {});
    client.Flush();
    // There is room for two: c and d stay, and b is dropped. The count travels with the next
    // batch, whose first line is c.
    for (const char* name : {"b", "c", "d"}) client.Report(name, {{"k", std::string(name)}});
    client.Flush();

    const std::vector<Json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "a");
    EXPECT_FALSE(lines[0].contains("dropped"));
    EXPECT_EQ(lines[1]["name"], "c");
    EXPECT_EQ(lines[1]["dropped"], 1); // "b" went to make room
    EXPECT_EQ(lines[2]["params"]["k"], "d");
    EXPECT_FALSE(lines[2].contains("dropped"));
}

TEST(AnalyticsClient, AnUnwritableFileKeepsTheEventsForALaterTry) {
    TempFolder folder;
    platform::Scene scene;
    AnalyticsClient client(scene);
    client.Open(":memory:", {});
    // The folder in this path isn't created, so the sink can't open its file, and that must count
    // as a failure to retry rather than a refusal.
    client.AddSink(std::make_unique<platform::JsonLinesSink>(folder.path / "missing-folder" / "events.jsonl"));
    client.Report("a", {});
    client.Flush();
    EXPECT_EQ(client.Queued(), 1u);
}

// The process dies right after Report returned, before any flush; the next start
// delivers the event, exactly once, and later starts do not deliver it again.
TEST(AnalyticsClient, AnEventReportedJustBeforeAKillIsDeliveredOnceByTheNextStart) {
    TempFolder folder;
    const std::string store = (folder.path / "store.sqlite").string();
    const auto file = folder.path / "events.jsonl";
    // The store is a file here, shared by the child and both later runs. Each caller declares its
    // scene before the client, so the scene outlives the client that was built on it.
    auto start = [&](platform::Scene& scene) {
        auto client = std::make_unique<AnalyticsClient>(scene);
        client->Open(store, {});
        client->AddSink(std::make_unique<platform::JsonLinesSink>(file));
        return client;
    };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return from the test body, or it would go on running the test program
    // beside the parent. The kill also skips destructors, so the child's copy of TempFolder
    // doesn't delete the store.
    if (child == 0) {
        platform::Scene scene;
        auto client = start(scene);
        client->Report("stageFinish_color", {{"time", std::int32_t{0}}});
        ::raise(SIGKILL);
        ::_exit(3); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // No file yet shows that the child sent nothing, so the line found later must come from the
    // store.
    EXPECT_FALSE(std::filesystem::exists(file));

    // The first run delivers the event and the second must add no line, which shows that a
    // delivered event leaves the store.
    for (int run = 0; run < 2; ++run) {
        platform::Scene scene;
        auto client = start(scene);
        client->Poll();
        client->OnApplicationQuit();
    }
    const std::vector<Json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "stageFinish_color");
}

} // namespace
