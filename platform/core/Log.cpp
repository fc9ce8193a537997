#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextSinkId = 1;

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    const auto snapshot = Sinks(); // a sink may remove itself
    for (const auto& entry : snapshot) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    const int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

LogCapture::LogCapture()
    : _sink(Log::AddSink([this](LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

} // namespace platform
