/*
 * Sends analytics events through a real HTTP round trip on this machine and checks what the
 * collector got. Posting joins one client and one sink to a LoopbackCollector, whose script lists
 * a status and a stall in seconds for successive requests. A test reports events, flushes, and
 * then runs scene frames until a condition on the collector or the client's queue holds. The
 * checks on bodies, headers and log lines come after those waits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/HttpCollectorSink.h"
#include "support/LoopbackCollector.h"

using platform::AnalyticsClient;
using platform::HttpCollectorSink;
using testsupport::LoopbackCollector;

namespace {

using Clock = std::chrono::steady_clock;

// A scene whose only system is the analytics client, posting to a loopback collector.
struct Posting {
    // Must stay above client: members are initialised in declaration order, and client is a
    // reference fetched from this scene.
    platform::Scene scene;
    AnalyticsClient& client = scene.System<AnalyticsClient>();

    Posting(const LoopbackCollector& collector, const std::string& key = "") {
        AnalyticsClient::Settings settings;
        settings.retryBaseSeconds = 0.05; // quick retries keep the test short
        settings.retryMaxSeconds = 0.2;
        // SQLite's in-memory name gives the test a queue of its own, so no events from an earlier
        // run can turn up in a batch.
        client.Open(":memory:", settings);
        client.AddSink(std::make_unique<HttpCollectorSink>(collector.Url(), key));
    }
    // Runs frames (with a short real pause each) until `done` or `limit` seconds have passed.
    template <typename Done> int FramesUntil(Done done, double limit = 15.0) {
        // The limit is wall-clock time, so a condition that fails to come true ends the loop
        // instead of hanging the test. Callers therefore check the condition again afterwards.
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        int frames = 0;
        while (!done() && Clock::now() < end) {
            // Each pass advances the scene by 1/60 s but sleeps for only 2 ms or a little more, so
            // scene time can run up to about eight times faster than the wall clock.
            scene.Tick(1.0f / 60.0f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
};

// Keeps the order of the batch. A body that isn't JSON, or an id that isn't a string, throws and
// so fails the test.
std::vector<std::string> Ids(const std::string& body) {
    std::vector<std::string> ids;
    const nlohmann::json batch = nlohmann::json::parse(body);
    for (const auto& event : batch["events"]) ids.push_back(event["id"]);
    return ids;
}

TEST(HttpCollectorSink, ThroughTwoUnavailableAnswersEveryEventArrivesOnceAndFramesKeepRunning) {
    LoopbackCollector collector({{503, 1.0}, {503, 0}, {200, 0}}); // the first answer stalls for a second
    ASSERT_TRUE(collector.ok());
    Posting posting(collector);
    for (int i = 0; i < 3; ++i) posting.client.Report("e" + std::to_string(i), {{"i", std::int32_t{i}}});
    posting.client.Flush();

    // Wait for the stall to begin first: before the request arrives Stalling() is false, and the
    // next wait would end at once with zero frames.
    posting.FramesUntil([&] { return collector.Stalling(); });
    ASSERT_TRUE(collector.Stalling());
    const int framesWhileStalled = posting.FramesUntil([&] { return !collector.Stalling(); });
    EXPECT_GE(framesWhileStalled, 20); // a blocking post would have held the first frame for the whole second

    posting.FramesUntil([&] { return posting.client.Queued() == 0; });
    EXPECT_EQ(posting.client.Queued(), 0u);
    // The condition is always false, so this runs for the full half second, longer than the 0.2 s
    // retry ceiling. A repeated post would show up as a fourth request below.
    posting.FramesUntil([] { return false; }, 0.5); // nothing more goes out

    const auto received = collector.Received();
    ASSERT_EQ(received.size(), 3u);
    std::map<std::string, int> accepted;
    for (const auto& [status, body] : received) {
        EXPECT_EQ(Ids(body).size(), 3u); // the same batch each time
        // All three requests carry the same ids, but the two answered 503 don't count as
        // delivered. Each id must therefore reach a count of exactly one.
        if (status == 200)
            for (const std::string& id : Ids(body)) accepted[id] += 1;
    }
    ASSERT_EQ(accepted.size(), 3u);
    for (const auto& [id, count] : accepted) EXPECT_EQ(count, 1) << id;
    const auto batch = nlohmann::json::parse(received.back().second);
    EXPECT_EQ(batch["dropped"], 0);
    EXPECT_EQ(batch["events"][1]["name"], "e1");
}

TEST(HttpCollectorSink, AClientErrorDropsTheBatchWithOneWarningButTooManyRequestsIsRetried) {
    LoopbackCollector collector({{400, 0}, {429, 0}, {200, 0}});
    ASSERT_TRUE(collector.ok());
    Posting posting(collector);
    platform::LogCapture log;
    posting.client.Report("refused", {});
    posting.client.Flush();
    // Waiting for the empty queue as well as the request makes sure the 400 has been dealt with.
    // Otherwise "kept" could be reported while "refused" is still queued, and the two could share
    // a batch.
    posting.FramesUntil([&] { return collector.Requests() == 1 && posting.client.Queued() == 0; });
    posting.client.Report("kept", {});
    posting.client.Flush();
    posting.FramesUntil([&] { return collector.Requests() == 3 && posting.client.Queued() == 0; });

    const auto received = collector.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(received[0].second)["events"][0]["name"], "refused");
    // Requests 1 and 2 hold the same lone event: the 429 left it queued and the 200 took it.
    for (int i : {1, 2}) {
        const auto events = nlohmann::json::parse(received[i].second)["events"];
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], "kept");
    }
    int warnings = 0;
    // Each comparison adds 0 or 1. A total of one also shows that the 429 gave no warning.
    for (const auto& line : log.Lines()) warnings += line.level == platform::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("refused a batch of 1 events (HTTP 400); dropped"));
}

TEST(HttpCollectorSink, TheKeyTravelsInAHeaderAndOnlyOverHttpsOrToThisMachine) {
    LoopbackCollector collector({});
    ASSERT_TRUE(collector.ok());
    Posting posting(collector, "k-123");
    posting.client.Report("a", {});
    posting.client.Flush();
    posting.FramesUntil([&] { return collector.Requests() == 1; });
    ASSERT_EQ(collector.Headers().size(), 1u);
    EXPECT_NE(collector.Headers()[0].find("X-Api-Key: k-123"), std::string::npos);
    EXPECT_NE(collector.Headers()[0].find("Content-Type: application/json"), std::string::npos);

    // The last address begins with the loopback digits but names another host, so a plain prefix
    // match would let the key through. A port, as in the second one, must make no difference.
    for (const auto& [url, may] : std::vector<std::pair<std::string, bool>>{
             {"https://collector.example/b", true},
             {"http://127.0.0.1:8080/b", true},
             {"http://localhost/b", true},
             {"http://collector.example/b", false},
             {"http://127.0.0.1.example/b", false}})
        EXPECT_EQ(HttpCollectorSink::KeyMayGoTo(url), may) << url;
}

} // namespace
