#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP collector on 127.0.0.1 (a free port), run by a test on a thread of
// its own. It answers the requests in turn from a script of status codes, each
// after an optional stall, and 200 once the script is used up; it records every
// request body. It serves at most 200 requests and stops by itself after 60 s.
class LoopbackCollector {
public:
    struct Answer {
        int status = 200;
        double stallSeconds = 0; // held without an answer this long first
    };

    explicit LoopbackCollector(std::vector<Answer> script);
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    bool ok() const { return _listener >= 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/batches"; }
    int Requests() const { return _requests.load(); }
    bool Stalling() const { return _stalling.load(); }
    // Bodies with the status they were answered with, in order.
    std::vector<std::pair<int, std::string>> Received() const;
    std::vector<std::string> Headers() const;

private:
    void Serve();
    void Handle(int connection);

    std::vector<Answer> _script;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _stalling{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::vector<std::pair<int, std::string>> _received;
    std::vector<std::string> _headers;
    std::thread _thread;
};

} // namespace testsupport
