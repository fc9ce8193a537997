#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace spdlog { class logger; }

namespace app {

// Sends the platform log to the console and to files. Information goes to stdout,
// warnings and errors to stderr (from the console level up: information by default,
// --verbose adds debug lines, --quiet keeps warnings and errors). Files get every line:
// the --log file if asked, and always the last run's log. Lines carry the game time.
class LogSetup {
public:
    struct Settings {
        std::string file;                  // --log; empty: none
        std::filesystem::path lastRunFile; // the last run's log; empty: none
        platform::LogLevel console = platform::LogLevel::Info;
    };

    LogSetup(const Settings& settings, std::function<double()> clock);
    ~LogSetup();
    LogSetup(const LogSetup&) = delete;
    LogSetup& operator=(const LogSetup&) = delete;
    bool ok() const { return _ok; }

    // The console level from --verbose / --quiet, unless TIDYROOM_LOG names one
    // (debug, info, warning or error), which wins so a player can turn it up anywhere.
    static platform::LogLevel ConsoleLevel(bool verbose, bool quiet);

private:
    std::shared_ptr<spdlog::logger> _out;   // stdout: debug and information
    std::shared_ptr<spdlog::logger> _err;   // stderr: warnings and errors
    std::shared_ptr<spdlog::logger> _files; // every line
    int _sink = 0;
    bool _ok = true;
};

} // namespace app
