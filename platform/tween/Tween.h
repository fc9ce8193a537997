#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/InlineFunction.h"
#include "platform/core/Object.h"
#include "platform/core/PoolAllocator.h"
#include "platform/tween/Ease.h"

namespace platform {

// One interpolation over a duration. Built by the builders in Tweens.h and stepped
// by the scene's TweenRunner in the tweens phase. Start values are taken when the
// tween first steps. A tween whose target is destroyed is killed silently: only an
// OnKill callback hears of it, so an owner waiting for the completion can recover.
class Tween {
public:
    // Callbacks keep a few captured handles in place: setting one allocates nothing.
    using Callback = InlineFunction<void()>;

    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) { _ease = ease; return *this; }
    // Number of plays; -1 plays for ever. Each loop restarts from the start values.
    Tween& SetLoops(int loops) { _loops = loops; return *this; }
    Tween& SetDelay(float seconds) { _delay = seconds; return *this; }
    Tween& OnComplete(Callback callback) { _onComplete = std::move(callback); return *this; }
    // Runs once, in the tweens phase, when the tween ends without completing: killed,
    // or its target destroyed. Never together with the completion callback. Steps of a
    // sequence report nothing: the sequence's own callbacks stand for them.
    Tween& OnKill(Callback callback) { _onKill = std::move(callback); return *this; }
    // Stops the tween where it is; the completion callback does not run.
    void Kill() { _killed = true; }

    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsActive() const { return !_killed && !_complete; }
    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }

    // Advances by dt seconds; true once the tween is finished (complete or killed).
    bool Advance(float dt);

protected:
    explicit Tween(float duration) : _duration(duration) {}
    virtual bool TargetAlive() const = 0;
    virtual void Begin() = 0;            // capture start values
    virtual void Apply(float rawT) = 0;  // raw progress of one loop, in [0, 1]
    virtual void Restart() {}            // a new loop begins
    friend class Sequence;

    float _duration;
    Ease _ease = Ease::OutQuad;

private:
    int _loops = 1;
    int _loopsDone = 0;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    bool _begun = false;
    bool _killed = false;
    bool _complete = false;
    Callback _onComplete;
    Callback _onKill;
};

using TweenHandle = std::shared_ptr<Tween>;

// Makes a tween in a recycled block (BlockPool): tweens start and finish all through
// play, and starting one must not reach for the heap.
template <typename T, typename... Args> std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

// A tween of one value read and written through two functions.
template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = std::function<T(const T&, const T&, float)>;

    ValueTween(const Object& target, Getter get, Setter set, T end, float duration, Mix mix)
        : Tween(duration), _target(target.Token()), _get(std::move(get)), _set(std::move(set)), _end(end),
          _mix(std::move(mix)) {}

protected:
    bool TargetAlive() const override {
        auto token = _target.lock();
        return token && token->target;
    }
    void Begin() override { _start = _get(); }
    void Apply(float rawT) override { _set(_mix(_start, _end, Evaluate(_ease, rawT))); }

private:
    std::weak_ptr<LifeToken> _target;
    Getter _get;
    Setter _set;
    T _start{};
    T _end;
    Mix _mix;
};

} // namespace platform
