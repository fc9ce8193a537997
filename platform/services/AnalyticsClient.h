#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/services/AnalyticsParameters.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/store/EventQueue.h"

namespace platform {

class Scene;

// The analytics client of one scene, got with scene.System<AnalyticsClient>().
//
// Report gives each event an id, the session id, the install id and a timestamp and
// appends it to a persistent, bounded queue before it returns, so a crash or a kill
// loses no reported event. Delivery is separate: Flush, a timer, the pause and the
// quit hand the queue in batches to every sink, and an event leaves the queue only
// once every sink has taken it. A sink that failed is tried again after an
// exponential back-off with jitter. Delivery is at least once: a kill between a
// sink taking a batch and the queue noting it sends that batch again, and the event
// ids let the receiver drop the copies.
//
// Until Open, events go to a queue in memory; with reporting turned off nothing is
// queued at all.
class AnalyticsClient final : public SceneSystem {
public:
    struct Settings {
        std::size_t capacity = 1000;       // queued events at most; the oldest are dropped
        std::size_t batchSize = 50;        // events a sink receives at once
        double flushIntervalSeconds = 30;  // between timed deliveries
        double retryBaseSeconds = 1;       // first back-off; doubles with each failure in a row
        double retryMaxSeconds = 300;      // longest back-off
        double quitGraceSeconds = 1.5;     // what a batch in flight may still take at quit
    };

    explicit AnalyticsClient(Scene& scene);
    ~AnalyticsClient() override;

    // Opens the persistent queue (":memory:" keeps it in memory) and takes the install
    // id from the scene's store, making a random one on the first run (with no open
    // store, this run's own). Events reported before Open stay in the memory queue and
    // are not carried over.
    bool Open(const std::string& queuePath, Settings settings);
    void AddSink(std::unique_ptr<AnalyticsSink> sink);
    // Off: Report does nothing and nothing is delivered.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }
    // Seconds of a monotonic clock; tests drive their own.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    void Report(std::string_view name, const AnalyticsParameters& parameters);
    // Hands every sink what it has not taken, now (a sink in back-off waits for it).
    void Flush();
    // Once a frame: advances batches in flight, retries that are due and the timer.
    void Poll();

    std::size_t Queued() const { return _queue.Size(); }
    const std::string& installId() const { return _installId; }
    const std::string& sessionId() const { return _sessionId; }

    void AfterLateUpdate() override { Poll(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The key under which the install id is kept in the store.
    static constexpr const char* kInstallIdKey = "AnalyticsInstallId";

private:
    struct Delivery {
        std::unique_ptr<AnalyticsSink> sink;
        std::string reader;            // the sink's place in the queue
        bool inFlight = false;
        std::int64_t lastSeq = 0;      // newest event of the batch in flight
        std::int64_t dropped = 0;      // dropped count that batch carries
        std::size_t events = 0;
        int failures = 0;              // in a row
        double retryAt = 0;
    };

    void EnsureQueue();
    void Advance(Delivery& delivery, double now);
    void Settle(Delivery& delivery, const AnalyticsSink::Result& result, double now);
    std::string NewId();
    double Now() const { return _clock(); }

    Scene& _scene;
    Settings _settings;
    EventQueue _queue;
    std::vector<Delivery> _deliveries;
    std::mt19937_64 _random;
    std::function<double()> _clock;
    std::string _installId;
    std::string _sessionId;
    bool _enabled = true;
    double _nextFlushAt = 0; // the first poll delivers what earlier runs left
};

} // namespace platform
