#include "platform/core/Routine.h"

#include <algorithm>

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

RoutineRunner::~RoutineRunner() {
    for (auto& r : _running)
        if (r.handle) r.handle.destroy();
}

void RoutineRunner::Start(const Object& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().currentFrame = _frame;
    h.promise().currentTime = _time;
    _running.push_back({owner.Token(), &owner, h});
    // Resume through the index: the first step may start more routines and grow the list.
    const std::size_t index = _running.size() - 1;
    Running copy = _running[index];
    ++_depth;
    Resume(copy);
    --_depth;
    _running[index].handle = copy.handle;
    Sweep();
}

void RoutineRunner::StopAll(const Object& owner) {
    for (auto& r : _running) {
        if (r.ownerId == &owner && r.handle) {
            // A routine stopping its own owner's routines is still on the stack: it
            // is marked and destroyed once it suspends (see Resume).
            if (r.handle == _resuming) { _stopResuming = true; continue; }
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
    Sweep();
}

void RoutineRunner::Resume(Running& r) {
    auto token = r.owner.lock();
    if (!token || !token->target) {
        r.handle.destroy();
        r.handle = nullptr;
        return;
    }
    r.handle.promise().wait = {};
    Routine::Handle previous = _resuming;
    const bool previousStop = _stopResuming;
    _resuming = r.handle;
    _stopResuming = false;
    r.handle.resume();
    const bool stop = _stopResuming;
    _resuming = previous;
    _stopResuming = previousStop;
    if (stop || r.handle.done()) {
        r.handle.destroy();
        r.handle = nullptr;
    }
}

void RoutineRunner::ResumeDue() {
    // Walk only the routines that existed when the phase began; ones started now
    // have already run their first step.
    const std::size_t count = _running.size();
    ++_depth;
    for (std::size_t i = 0; i < count; ++i) {
        if (!_running[i].handle) continue;
        const RoutineWait wait = _running[i].handle.promise().wait;
        const bool due = (wait.kind == RoutineWait::Kind::NextFrame && wait.frame < *_frame) ||
                         (wait.kind == RoutineWait::Kind::Seconds && wait.frame < *_frame && *_time >= static_cast<double>(wait.deadline));
        if (!due) continue;
        Running r = _running[i];
        Resume(r);
        _running[i].handle = r.handle;
    }
    --_depth;
    Sweep();
}

void RoutineRunner::ResumeEndOfFrame() {
    const std::size_t count = _running.size();
    ++_depth;
    for (std::size_t i = 0; i < count; ++i) {
        if (!_running[i].handle) continue;
        if (_running[i].handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        Running r = _running[i];
        Resume(r);
        _running[i].handle = r.handle;
    }
    --_depth;
    Sweep();
}

void RoutineRunner::Sweep() {
    // Entries are only erased when no walk is in progress: walks hold indices.
    if (_depth > 0) return;
    for (auto& r : _running) {
        if (!r.handle) continue;
        auto token = r.owner.lock();
        if (!token || !token->target) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
    _running.erase(std::remove_if(_running.begin(), _running.end(), [](const Running& r) { return !r.handle; }),
                   _running.end());
}

} // namespace platform
