#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One parameter value of an analytics event: a 32-bit integer or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;

// The parameters of one event, in the order they were added; the order is kept in
// what the sinks receive.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

} // namespace platform
