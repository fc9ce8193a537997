#pragma once

#include <filesystem>
#include <string>

#include "platform/services/AnalyticsSink.h"

namespace platform {

// Appends each event as one line of JSON to a file. A batch is written, flushed and
// synced before it counts as taken, so the file holds every event the queue let go.
// The first line of a batch carries "dropped" when the queue dropped events before it.
class JsonLinesSink final : public AnalyticsSink {
public:
    explicit JsonLinesSink(std::filesystem::path file) : _file(std::move(file)) {}

    std::string Name() const override;
    void Send(const AnalyticsBatch& batch) override;
    Result Poll() override { return _result; }

private:
    std::filesystem::path _file;
    Result _result;
};

} // namespace platform
