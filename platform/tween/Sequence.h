#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens and pauses played one after another; can loop like any tween. The
// sequence is linear; each appended tween keeps its own ease.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0.0f) { _ease = Ease::Linear; }

    // The tween must not also be in the runner; builders with a `Sequence` overload
    // or TweenRunner::Detach take care of that.
    Sequence& Append(TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

protected:
    bool TargetAlive() const override { return true; } // children check their own
    void Begin() override {}
    void Apply(float rawT) override;
    void Restart() override;

private:
    struct Step {
        TweenHandle tween;              // null for a pause or a callback
        std::function<void()> callback; // run when the step is reached
        float at = 0.0f;
        float length = 0.0f;
        bool begun = false;
        bool done = false;
    };
    std::vector<Step> _steps;
};

} // namespace platform
