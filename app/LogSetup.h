#pragma once

#include <functional>
#include <memory>
#include <string>

namespace spdlog { class logger; }

namespace app {

// Sends the platform log to the console (information and up) and, when asked, to
// a file (everything). Lines carry the game time they were written at.
class LogSetup {
public:
    LogSetup(const std::string& file, std::function<double()> clock);
    ~LogSetup();
    LogSetup(const LogSetup&) = delete;
    LogSetup& operator=(const LogSetup&) = delete;
    bool ok() const { return _ok; }

private:
    std::shared_ptr<spdlog::logger> _logger;
    int _sink = 0;
    bool _ok = true;
};

} // namespace app
