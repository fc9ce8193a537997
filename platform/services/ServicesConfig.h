#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/AnalyticsClient.h"

namespace platform {

// The configuration of the device services, read from content/services.json:
//
//   { "analytics": { "apiKey": "", "collectorUrl": "", "batchSize": 50, ... },
//     "social": { "appId": "..." } }
//
// Keys, endpoints and ids live here (or on the command line), never in code. Every
// key is optional; a missing file means the defaults; an unknown key or a value of
// the wrong type is an error naming the file and the key.
struct ServicesConfig {
    struct Analytics {
        std::string apiKey;
        std::string collectorUrl;             // empty: no collector
        AnalyticsClient::Settings settings;   // queue bound, batch size, timer, back-off
    };
    struct Social {
        std::string appId;
    };
    Analytics analytics;
    Social social;

    static std::optional<ServicesConfig> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ServicesConfig> Parse(const std::string& text, const std::string& file, std::string& error);
};

} // namespace platform
