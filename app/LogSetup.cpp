#include "app/LogSetup.h"

#include <cstdio>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/core/Log.h"

namespace app {
namespace {

spdlog::level::level_enum ToSpd(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Debug: return spdlog::level::debug;
        case platform::LogLevel::Info: return spdlog::level::info;
        case platform::LogLevel::Warning: return spdlog::level::warn;
        case platform::LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

LogSetup::LogSetup(const std::string& file, std::function<double()> clock) {
    auto console = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    console->set_level(spdlog::level::info);
    std::vector<spdlog::sink_ptr> sinks{console};
    if (!file.empty()) {
        try {
            auto fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true);
            fileSink->set_level(spdlog::level::debug);
            sinks.push_back(fileSink);
        } catch (const spdlog::spdlog_ex& e) {
            std::fprintf(stderr, "tidyroom: cannot write the log file %s: %s\n", file.c_str(), e.what());
            _ok = false;
        }
    }
    _logger = std::make_shared<spdlog::logger>("tidyroom", sinks.begin(), sinks.end());
    _logger->set_level(spdlog::level::debug);
    _logger->set_pattern("[%v");
    _logger->flush_on(spdlog::level::debug);
    _sink = platform::Log::AddSink([logger = _logger, clock](platform::LogLevel level, std::string_view line) {
        static const char* const names[] = {"debug", "info", "warning", "error"};
        char prefix[48];
        std::snprintf(prefix, sizeof prefix, "%9.3f] %s: ", clock(), names[static_cast<int>(level)]);
        logger->log(ToSpd(level), "{}{}", prefix, line);
    });
}

LogSetup::~LogSetup() {
    platform::Log::RemoveSink(_sink);
    if (_logger) _logger->flush();
}

} // namespace app
