/*
 * Connects the platform's log to spdlog for as long as a LogSetup object lives. The constructor
 * builds three loggers, for standard output, standard error and the files, and registers one sink
 * that stamps each line with the caller's clock and spreads it among them. The destructor takes
 * the sink away again.
 */
#include "app/LogSetup.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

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

// Levels are filtered in the sink, so the logger itself lets debug through. The pattern opens a
// bracket that the sink's prefix closes: at 12.5 seconds a line starts "[   12.500] info: ".
// Flushing from debug up writes each line out at once, so it survives a crash.
std::shared_ptr<spdlog::logger> MakeLogger(const char* name, std::vector<spdlog::sink_ptr> sinks) {
    auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%v");
    logger->flush_on(spdlog::level::debug);
    return logger;
}

} // namespace

// A known name in TIDYROOM_LOG beats both flags; an unknown one is ignored. With both flags set,
// verbose wins.
platform::LogLevel LogSetup::ConsoleLevel(bool verbose, bool quiet) {
    if (const char* env = std::getenv("TIDYROOM_LOG")) {
        const std::string_view name(env);
        if (name == "debug") return platform::LogLevel::Debug;
        if (name == "info") return platform::LogLevel::Info;
        if (name == "warning" || name == "warn") return platform::LogLevel::Warning;
        if (name == "error") return platform::LogLevel::Error;
    }
    if (verbose) return platform::LogLevel::Debug;
    if (quiet) return platform::LogLevel::Warning;
    return platform::LogLevel::Info;
}

LogSetup::LogSetup(const Settings& settings, std::function<double()> clock) {
    _out = MakeLogger("tidyroom-out", {std::make_shared<spdlog::sinks::stdout_sink_mt>()});
    _err = MakeLogger("tidyroom-err", {std::make_shared<spdlog::sinks::stderr_sink_mt>()});

    std::vector<spdlog::sink_ptr> files;
    if (!settings.file.empty()) {
        try {
            // True empties an existing file. A failure here clears _ok, which Game::Run turns into
            // exit code 2, while the rest of the setup still goes on.
            files.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(settings.file, true));
        } catch (const spdlog::spdlog_ex& e) {
            std::fprintf(stderr, "tidyroom: cannot write the log file %s: %s\n", settings.file.c_str(), e.what());
            _ok = false;
        }
    }
    if (!settings.lastRunFile.empty()) {
        // The last run's log is a convenience: a folder that cannot be made costs nothing.
        std::error_code ec;
        std::filesystem::create_directories(settings.lastRunFile.parent_path(), ec);
        try {
            files.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(settings.lastRunFile.string(), true));
        } catch (const spdlog::spdlog_ex&) {
        }
    }
    _files = MakeLogger("tidyroom-files", files);

    const platform::LogLevel console = settings.console;
    // The sink holds its own shares of the loggers and a copy of the clock.
    _sink = platform::Log::AddSink([out = _out, err = _err, all = _files, clock, console](platform::LogLevel level,
                                                                                         std::string_view line) {
        // Indexed by the level's value, so the order must match that of LogLevel.
        static const char* const names[] = {"debug", "info", "warning", "error"};
        char prefix[48];
        std::snprintf(prefix, sizeof prefix, "%9.3f] %s: ", clock(), names[static_cast<int>(level)]);
        // The files get the line before the console's level is applied. The text goes in as an
        // argument, so braces in it are not read as a format.
        all->log(ToSpd(level), "{}{}", prefix, line);
        if (level < console) return;
        (level >= platform::LogLevel::Warning ? err : out)->log(ToSpd(level), "{}{}", prefix, line);
    });
}

LogSetup::~LogSetup() {
    // The sink goes first, so that no later line calls the clock, whose source may be gone by
    // then.
    platform::Log::RemoveSink(_sink);
    for (const auto& logger : {_out, _err, _files})
        if (logger) logger->flush();
}

} // namespace app
