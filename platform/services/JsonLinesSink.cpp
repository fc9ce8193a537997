#include "platform/services/JsonLinesSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The first event with the dropped count added as its last key.
std::string WithDropped(const std::string& event, std::int64_t dropped) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(event, nullptr, false);
    if (!json.is_object()) return event;
    json["dropped"] = dropped;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::string JsonLinesSink::Name() const {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(_file, error);
    return "file " + (error ? _file : absolute).lexically_normal().string();
}

void JsonLinesSink::Send(const AnalyticsBatch& batch) {
    std::string text;
    for (std::size_t i = 0; i < batch.events.size(); ++i) {
        text += i == 0 && batch.dropped > 0 ? WithDropped(batch.events[i], batch.dropped) : batch.events[i];
        text += '\n';
    }
    // One write of the whole batch, then a sync: a kill leaves either the batch or a
    // torn last line, never a batch the queue believes delivered but the disk lacks.
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        _result = {Outcome::Retry, "cannot open " + _file.string() + ": " + std::strerror(errno)};
        return;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool synced = written == text.size() && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (synced) _result = {Outcome::Taken, ""};
    else _result = {Outcome::Retry, "cannot write " + _file.string() + ": " + std::strerror(savedErrno)};
}

} // namespace platform
