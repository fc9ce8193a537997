/*
 * Runs one scene's coroutines: Start takes over a handle and runs its first step, the two walks
 * resume entries whose recorded wait is over, and Sweep retires ended ones. They share _running,
 * where a null handle marks an ended entry. _depth counts walks and first steps in progress; Sweep
 * returns at once unless it is zero, so indices and references stay valid while steps start or
 * stop other routines.
 */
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
        if (r->handle) r->handle.destroy();
}

void RoutineRunner::Start(const Object& owner, Routine routine) {
    // Once released, the parameter no longer destroys the coroutine when it goes out of scope.
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().currentFrame = _frame;
    h.promise().currentTime = _time;
    std::unique_ptr<Running> entry;
    if (_spare.empty()) {
        entry = std::make_unique<Running>(Running{owner.Token(), &owner, h});
    } else {
        entry = std::move(_spare.back());
        _spare.pop_back();
        *entry = Running{owner.Token(), &owner, h};
    }
    _running.push_back(std::move(entry));
    Running& r = *_running.back(); // stable: the first step may start more routines
    ++_depth;
    Resume(r);
    --_depth;
    Sweep();
}

void RoutineRunner::StopAll(const Object& owner) {
    for (auto& r : _running)
        if (r->ownerId == &owner) Stop(*r);
    Sweep();
}

void RoutineRunner::Stop(Running& r) {
    if (!r.handle) return;
    if (r.resuming) {
        r.stopped = true; // still executing further down the stack
        return;
    }
    r.handle.destroy();
    r.handle = nullptr;
}

void RoutineRunner::Resume(Running& r) {
    auto token = r.owner.lock();
    if (!token || !token->target) {
        Stop(r);
        return;
    }
    r.handle.promise().wait = {};
    r.resuming = true;
    r.handle.resume();
    r.resuming = false;
    if (r.stopped || r.handle.done()) {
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
        Running& r = *_running[i];
        if (!r.handle || r.resuming) continue;
        const RoutineWait wait = r.handle.promise().wait;
        // A wait begun in frame 7 is not due before frame 8, even for zero seconds; one of 0.5
        // seconds begun at time 2.0 also needs the time to reach 2.5.
        const bool due = (wait.kind == RoutineWait::Kind::NextFrame && wait.frame < *_frame) ||
                         (wait.kind == RoutineWait::Kind::Seconds && wait.frame < *_frame && *_time >= static_cast<double>(wait.deadline));
        if (due) Resume(r);
    }
    --_depth;
    Sweep();
}

void RoutineRunner::ResumeEndOfFrame() {
    const std::size_t count = _running.size();
    ++_depth;
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *_running[i];
        if (!r.handle || r.resuming) continue;
        // No frame test is needed: a routine that waits again has already been passed, and one
        // started meanwhile lies beyond count.
        if (r.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) Resume(r);
    }
    --_depth;
    Sweep();
}

void RoutineRunner::Sweep() {
    if (_depth > 0) return;
    for (auto& r : _running) {
        if (!r->handle) continue;
        auto token = r->owner.lock();
        if (!token || !token->target) Stop(*r);
    }
    // Ended entries keep their memory for the next Start.
    for (auto& r : _running)
        if (!r->handle) {
            // A weak pointer left in a spare entry would keep the token's block allocated after
            // the owner is gone.
            r->owner.reset();
            _spare.push_back(std::move(r));
        }
    std::erase(_running, nullptr);
}

} // namespace platform
