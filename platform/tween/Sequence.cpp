#include "platform/tween/Sequence.h"

#include <algorithm>

namespace platform {

Sequence& Sequence::Append(TweenHandle tween) {
    const float length = tween->Duration();
    _steps.push_back({std::move(tween), nullptr, _duration, length});
    _duration += length;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _steps.push_back({nullptr, nullptr, _duration, seconds});
    _duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _steps.push_back({nullptr, std::move(callback), _duration, 0.0f});
    return *this;
}

void Sequence::Apply(float rawT) {
    const float now = rawT * _duration;
    for (Step& step : _steps) {
        if (step.done || now < step.at) continue;
        if (!step.tween) {
            if (step.callback) step.callback();
            step.done = true;
            continue;
        }
        if (step.tween->IsKilled() || !step.tween->TargetAlive()) {
            step.done = true;
            continue;
        }
        if (!step.begun) {
            step.begun = true;
            step.tween->Begin();
        }
        const float t = step.length > 0.0f ? std::clamp((now - step.at) / step.length, 0.0f, 1.0f) : 1.0f;
        step.tween->Apply(t);
        if (t >= 1.0f) step.done = true;
    }
}

void Sequence::Restart() {
    // Rewind, last step first, to the start values taken in the first loop.
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        // A tween whose target has gone writes nothing: its setter holds the target by
        // reference, and the memory may belong to another object by now.
        if (it->tween && it->begun && it->tween->IsActive() && it->tween->TargetAlive()) it->tween->Apply(0.0f);
        it->done = false;
    }
}

} // namespace platform
