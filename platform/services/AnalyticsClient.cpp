/*
 * Turns reported events into JSON, queues them, and hands them to each sink in batches. Report
 * only appends; Flush and Poll drive Advance, which sends a batch, asks for its answer and passes
 * that to Settle, and Settle moves the sink's place in the queue or sets a retry time. Each sink
 * has its own Delivery record with at most one batch in flight, so a slow or failing sink does not
 * hold back the others. Pausing starts a delivery without waiting, while quitting waits up to a
 * deadline.
 */
#include "platform/services/AnalyticsClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace platform {
namespace {

// Counts from an arbitrary start, so only differences mean anything; changes to the system's date
// do not disturb it.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// UTC with milliseconds: "2026-12-24T07:05:09.123Z".
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below a second: 5250 ms since the epoch gives 250.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

AnalyticsClient::AnalyticsClient(Scene& scene)
    : _scene(scene), _random(std::random_device{}()), _clock(SteadySeconds) {
    _sessionId = NewId();
    // Provisional: Open replaces it when the store already holds an id, and otherwise saves this
    // one there.
    _installId = NewId();
    EnsureQueue();
}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::EnsureQueue() {
    // Lets Report and AddSink use the queue before Open is called.
    if (!_queue.IsOpen()) _queue.Open(":memory:");
}

bool AnalyticsClient::Open(const std::string& queuePath, Settings settings) {
    _settings = settings;
    const bool opened = _queue.Open(queuePath);
    if (!opened) {
        Log::Warning("analytics: events are kept in memory only for this run");
        _queue.Open(":memory:");
    }
    // Sinks added before Open were registered with the earlier queue, so their readers are
    // registered again with this one.
    for (const Delivery& delivery : _deliveries) _queue.AddReader(delivery.reader);

    KeyValueStore* store = _scene.FindSystem<KeyValueStore>();
    if (store && store->IsOpen()) {
        const std::optional<std::string> kept = store->Get(kInstallIdKey);
        // An empty stored id counts as missing and is overwritten.
        if (kept && !kept->empty()) _installId = *kept;
        else store->Set(kInstallIdKey, _installId);
    }
    Log::Debug("analytics: " + std::to_string(_queue.Size()) + " events waiting in the queue");
    return opened;
}

void AnalyticsClient::AddSink(std::unique_ptr<AnalyticsSink> sink) {
    Delivery delivery;
    // The name must be read before the move below, which leaves sink null.
    delivery.reader = sink->Name();
    delivery.sink = std::move(sink);
    _queue.AddReader(delivery.reader);
    _deliveries.push_back(std::move(delivery));
}

// A random (version 4) UUID: ids say nothing about the device or the player.
std::string AnalyticsClient::NewId() {
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        int value = nibble(_random);
        if (i == 12) value = 4;
        // Sets the top two bits to binary 10, the UUID variant, so this digit is 8, 9, a or b: a
        // drawn 6 becomes 8 | 2 = a.
        if (i == 16) value = 8 | (value & 3);
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += "0123456789abcdef"[value];
    }
    return id;
}

void AnalyticsClient::Report(std::string_view name, const AnalyticsParameters& parameters) {
    if (!_enabled) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : parameters) { // clang 14 cannot capture a structured binding
        const auto& key = entry.first;
        // Ordered JSON keeps the parameters in the order they were added; a repeated key keeps its
        // first position but takes the last value.
        std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
    }
    const nlohmann::ordered_json event = {{"id", NewId()},          {"session", _sessionId},
                                          {"install", _installId}, {"timestamp", Timestamp()},
                                          {"name", name},          {"params", params}};
    // Invalid UTF-8 in a name or text is written as the replacement character; the default handler
    // would throw out of Report.
    if (_queue.Append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                      _settings.capacity))
        Log::Debug("analytics: queued " + std::string(name));
}

void AnalyticsClient::Flush() {
    if (!_enabled) return;
    const double now = Now();
    for (Delivery& delivery : _deliveries) Advance(delivery, now);
}

void AnalyticsClient::Poll() {
    if (!_enabled || _deliveries.empty()) return;
    const double now = Now();
    const bool timerDue = now >= _nextFlushAt;
    // Counted from now, not from the missed due time, so a long stall leads to one timed flush and
    // not to a series of them.
    if (timerDue) _nextFlushAt = now + _settings.flushIntervalSeconds;
    for (Delivery& delivery : _deliveries) {
        // Without the failure test, an idle sink, whose retryAt is 0, would be due every frame and
        // read the queue each time.
        const bool retryDue = delivery.failures > 0 && now >= delivery.retryAt;
        if (delivery.inFlight || timerDue || retryDue) Advance(delivery, now);
    }
}

void AnalyticsClient::Advance(Delivery& delivery, double now) {
    // Enough rounds to empty a full queue through a sink that answers at once.
    const std::size_t rounds = _settings.capacity / std::max<std::size_t>(_settings.batchSize, 1) + 2;
    for (std::size_t round = 0; round < rounds; ++round) {
        if (delivery.inFlight) {
            const AnalyticsSink::Result result = delivery.sink->Poll();
            if (result.outcome == AnalyticsSink::Outcome::Busy) return;
            Settle(delivery, result, now);
            if (result.outcome == AnalyticsSink::Outcome::Retry) return;
        }
        // Flush comes through here too, so an explicit flush does not cut a back-off short.
        if (now < delivery.retryAt) return;
        const std::vector<EventQueue::Entry> entries =
            _queue.Unread(delivery.reader, std::max<std::size_t>(_settings.batchSize, 1));
        if (entries.empty()) return;
        AnalyticsBatch batch;
        batch.id = NewId();
        batch.dropped = _queue.Dropped(delivery.reader);
        for (const EventQueue::Entry& entry : entries) batch.events.push_back(entry.text);
        // Remembers exactly what this batch covers, since more events may be queued or dropped
        // before the answer comes.
        delivery.lastSeq = entries.back().seq;
        delivery.dropped = batch.dropped;
        delivery.events = entries.size();
        delivery.inFlight = true;
        delivery.sink->Send(batch);
    }
}

void AnalyticsClient::Settle(Delivery& delivery, const AnalyticsSink::Result& result, double now) {
    // Cleared after a failure too: the retry reads the queue again and builds a new batch with a
    // new id, while the event ids stay the same.
    delivery.inFlight = false;
    const std::string batch = "a batch of " + std::to_string(delivery.events) + " events";
    switch (result.outcome) {
        case AnalyticsSink::Outcome::Busy: break;
        case AnalyticsSink::Outcome::Taken:
            _queue.Take(delivery.reader, delivery.lastSeq, delivery.dropped);
            delivery.failures = 0;
            delivery.retryAt = 0;
            Log::Debug("analytics: " + delivery.reader + " took " + batch);
            break;
        case AnalyticsSink::Outcome::Refused:
            // The dropped count did not arrive: it travels with the next batch.
            _queue.Take(delivery.reader, delivery.lastSeq, 0);
            delivery.failures = 0;
            delivery.retryAt = 0;
            Log::Warning("analytics: " + delivery.reader + " refused " + batch + " (" + result.why + "); dropped");
            break;
        case AnalyticsSink::Outcome::Retry: {
            delivery.failures += 1;
            // With the defaults the first failure gives 1 s, the fourth 8 s, and the tenth would
            // give 512 s but is held at 300 s. The random factor then makes the fourth wait 4 to 8
            // s.
            const double backoff = std::min(_settings.retryMaxSeconds,
                                            _settings.retryBaseSeconds * std::pow(2.0, delivery.failures - 1));
            // Half fixed, half random: many clients that failed together do not return together.
            const double delay = backoff * std::uniform_real_distribution<double>(0.5, 1.0)(_random);
            delivery.retryAt = now + delay;
            Log::Debug("analytics: " + delivery.reader + " did not take " + batch + " (" + result.why +
                       "); again in " + std::to_string(delay) + " s");
            break;
        }
    }
}

void AnalyticsClient::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void AnalyticsClient::OnApplicationQuit() {
    // Wall time, whatever clock drives the back-off: the grace must end.
    const double deadline = SteadySeconds() + _settings.quitGraceSeconds;
    Flush();
    bool busy = true;
    while (busy && SteadySeconds() < deadline) {
        busy = false;
        for (Delivery& delivery : _deliveries) {
            if (!delivery.inFlight) continue;
            // The grace is shared: with 1.5 s in all, a sink that uses 1 s leaves about 0.5 s for
            // the next.
            delivery.sink->Finish(deadline - SteadySeconds());
            // Settles the answer and may send a further batch, which keeps the loop going. A sink
            // that asks for a retry is no longer in flight, so quitting does not wait for it.
            Advance(delivery, Now());
            busy = busy || delivery.inFlight;
        }
    }
}

} // namespace platform
