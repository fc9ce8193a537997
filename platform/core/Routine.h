#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"

namespace platform {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // frame in which the wait began (NextFrame, EndOfFrame)
    double deadline = 0.0;   // game time to reach (Seconds)
};

// A timed routine: a C++20 coroutine that a component starts with StartRoutine.
// It runs at once up to its first wait and then resumes in the routines phase
// (NextFrame, WaitForSeconds) or at the end of the frame (EndOfFrame).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::int64_t* currentFrame = nullptr; // set by the runner before the first resume
        double* currentTime = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // no exceptions escape the frame
        // Frames in recycled blocks: a routine started in steady play allocates nothing.
        static void* operator new(std::size_t bytes) { return BlockPool::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Give(frame, bytes); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { if (_handle) _handle.destroy(); }

    Handle Release() { Handle h = _handle; _handle = nullptr; return h; }

private:
    Handle _handle = nullptr;
};

// Awaitables. Each records its wait in the promise; the runner resumes accordingly.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, *h.promise().currentFrame, 0.0};
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, *h.promise().currentFrame, *h.promise().currentTime + static_cast<double>(seconds)};
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::EndOfFrame, *h.promise().currentFrame, 0.0};
    }
    void await_resume() const noexcept {}
};

// Holds the running routines of one scene. A routine ends with its owner: once the
// owner's life token is dead the coroutine is destroyed without resuming.
//
// Resumes nest: a routine's step may start another routine, whose first step runs at
// once and may stop routines further out on the stack. A coroutine on the stack is
// never destroyed there; a stop marks it, and it is destroyed when it next suspends.
class RoutineRunner {
public:
    RoutineRunner(std::int64_t* frame, double* time) : _frame(frame), _time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    void Start(const Object& owner, Routine routine);
    void StopAll(const Object& owner);
    void ResumeDue();        // routines phase: NextFrame and due WaitForSeconds
    void ResumeEndOfFrame(); // end of frame: EndOfFrame waits of this frame
    std::size_t Count() const { return _running.size(); }

private:
    struct Running {
        std::weak_ptr<LifeToken> owner;
        const Object* ownerId;
        Routine::Handle handle;  // null once ended
        bool resuming = false;   // on the stack now
        bool stopped = false;    // stopped while on the stack: destroyed when it suspends
    };
    void Resume(Running& r);
    void Stop(Running& r);
    void Sweep();

    std::int64_t* _frame;
    double* _time;
    // Entries stay where they are while resumes nest: walks hold indices and resumes
    // hold references, so entries are only erased when no walk is in progress.
    std::vector<std::unique_ptr<Running>> _running;
    std::vector<std::unique_ptr<Running>> _spare; // ended entries, reused by Start
    int _depth = 0; // nested walks and first steps in progress
};

} // namespace platform
