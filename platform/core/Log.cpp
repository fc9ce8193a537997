#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
    int id; // 0 once removed while lines were being sent
    Log::Sink sink;
};

// The sinks and the sending of lines share one lock: the content may load on a second
// thread while the window opens, and both log. It is recursive because a sink may log,
// add or remove sinks itself.
struct Registry {
    std::recursive_mutex lock;
    std::vector<SinkEntry> sinks;
    std::vector<SinkEntry> added; // while sending: joins when the outermost line is done
    int sending = 0;
    bool removed = false;
    int nextId = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

// Lines are sent without copying the sink list, so a line allocates nothing here; a
// sink that goes away meanwhile is only marked, and one added meanwhile waits, because
// the entry being called must not move or die under it.
void Log::Write(LogLevel level, std::string_view line) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    ++r.sending;
    for (std::size_t i = 0; i < r.sinks.size(); ++i)
        if (r.sinks[i].id != 0) r.sinks[i].sink(level, line);
    if (--r.sending > 0) return;
    if (r.removed) {
        std::erase_if(r.sinks, [](const SinkEntry& e) { return e.id == 0; });
        r.removed = false;
    }
    for (auto& entry : r.added) r.sinks.push_back(std::move(entry));
    r.added.clear();
}

int Log::AddSink(Sink sink) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    const int id = r.nextId++;
    (r.sending > 0 ? r.added : r.sinks).push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    std::erase_if(r.added, [id](const SinkEntry& e) { return e.id == id; });
    if (r.sending == 0) {
        std::erase_if(r.sinks, [id](const SinkEntry& e) { return e.id == id; });
        return;
    }
    for (auto& entry : r.sinks)
        if (entry.id == id) {
            entry.id = 0;
            r.removed = true;
        }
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
