#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What a sink is handed: queued events as JSON texts (oldest first), the number of
// events that the bounded queue dropped before this sink could take them, and an id
// of the batch.
struct AnalyticsBatch {
    std::string id;
    std::int64_t dropped = 0;
    std::vector<std::string> events;
};

} // namespace platform
