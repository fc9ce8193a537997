/*
 * Plays an HTTP server on the loopback interface, handling one connection at a time on its own
 * thread. The constructor listens before it starts that thread, so a client can connect as soon as
 * it returns. Serve accepts connections and Handle reads, records and answers one request on each.
 * The test's thread reads the recorded requests under a mutex and the counter and flags as
 * atomics.
 */
#include "support/LoopbackCollector.h"

#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for `fd` to be readable.
bool Readable(int fd, int ms) {
    // A hang-up or error also counts as readable, and the caller's next socket call then reports
    // it. A timeout or failed poll gives false.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 429: return "Too Many Requests";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

} // namespace

LoopbackCollector::LoopbackCollector(std::vector<Answer> script) : _script(std::move(script)) {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // this machine only
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 8) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (_listener >= 0) ::close(_listener);
        // Marks the failure for ok(); no thread is started and the port stays 0.
        _listener = -1;
        return;
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

LoopbackCollector::~LoopbackCollector() {
    _stop = true;
    // Joined before the listener closes, so Serve can't poll a closed descriptor.
    if (_thread.joinable()) _thread.join();
    if (_listener >= 0) ::close(_listener);
}

std::vector<std::pair<int, std::string>> LoopbackCollector::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

std::vector<std::string> LoopbackCollector::Headers() const {
    std::lock_guard lock(_mutex);
    return _headers;
}

void LoopbackCollector::Serve() {
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!_stop && Clock::now() < end && _requests < 200) {
        // Short waits let the loop notice _stop and the time limit even when nobody connects.
        if (!Readable(_listener, 20)) continue;
        const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Handle(connection);
        ::close(connection);
    }
}

void LoopbackCollector::Handle(int connection) {
    // Headers, then as many body bytes as Content-Length says.
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    char buffer[4096];
    while (!_stop && Clock::now() < deadline) {
        // The 4 is the blank line's "\r\n\r\n": with 100 bytes of headers and a length of 20, the
        // request is whole at 124 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        if (!Readable(connection, 20)) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // A peer that closes early gets no answer and uses up no script entry.
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Header names may come in any case, so the search runs on a lower-case copy. The name
            // with its colon is 15 characters, and stoul skips the space after it. Without the
            // header the length stays 0.
            std::string lower = data.substr(0, headerEnd);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t at = lower.find("content-length:");
            if (at != std::string::npos) length = std::stoul(lower.substr(at + 15));
        }
    }
    if (headerEnd == std::string::npos) return;

    const int index = _requests.load();
    const Answer answer = index < static_cast<int>(_script.size()) ? _script[index] : Answer{};
    {
        std::lock_guard lock(_mutex);
        _received.emplace_back(answer.status, data.substr(headerEnd + 4, length));
        _headers.push_back(data.substr(0, headerEnd));
    }
    if (answer.stallSeconds > 0) {
        // Lets a test see that a request is being held; the short sleeps let the destructor cut
        // the stall off.
        _stalling = true;
        const auto until = Clock::now() + std::chrono::duration<double>(answer.stallSeconds);
        while (!_stop && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        _stalling = false;
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    // Raised only after the send, so a stalled request is already in Received() but not yet in
    // Requests(). It is also the index of the next script entry.
    _requests += 1;
}

} // namespace testsupport
