#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsSink.h"

namespace testsupport {

// An analytics sink that keeps what it takes, for tests. Its answers can be scripted:
// each Send takes the next outcome of `script` (Taken once the script is used up).
// The record outlives the sink, which the client owns.
class MemorySink final : public platform::AnalyticsSink {
public:
    struct Record {
        std::vector<nlohmann::ordered_json> events;   // taken events, in order
        std::vector<platform::AnalyticsBatch> batches; // every batch it was sent
        std::vector<Outcome> script;
        std::size_t sends = 0;
    };

    explicit MemorySink(std::shared_ptr<Record> record, std::string name = "memory")
        : _record(std::move(record)), _name(std::move(name)) {}

    std::string Name() const override { return _name; }
    void Send(const platform::AnalyticsBatch& batch) override {
        _record->batches.push_back(batch);
        const std::size_t n = _record->sends++;
        _result.outcome = n < _record->script.size() ? _record->script[n] : Outcome::Taken;
        _result.why = "scripted";
        if (_result.outcome != Outcome::Taken) return;
        for (const std::string& text : batch.events) _record->events.push_back(nlohmann::ordered_json::parse(text));
    }
    Result Poll() override { return _result; }

    // The taken events of that name.
    static std::vector<nlohmann::ordered_json> Named(const Record& record, const std::string& name) {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& event : record.events)
            if (event["name"] == name) found.push_back(event);
        return found;
    }

private:
    std::shared_ptr<Record> _record;
    std::string _name;
    Result _result;
};

} // namespace testsupport
