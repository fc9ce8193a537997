#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {

bool Tween::Advance(float dt) {
    if (_complete) return true;
    if (!_killed && !TargetAlive()) _killed = true;
    if (_killed) {
        // Moved out first: reported once, and the callback may drop this tween.
        if (auto onKill = std::move(_onKill)) onKill();
        return true;
    }
    if (_delay > 0.0f) {
        _delay -= dt;
        if (_delay > 0.0f) return false;
        dt = -_delay; // the part of the frame after the delay
        _delay = 0.0f;
    }
    if (!_begun) {
        _begun = true;
        Begin();
    }
    _elapsed += dt;
    while (_duration <= 0.0f || _elapsed >= _duration) {
        Apply(1.0f);
        ++_loopsDone;
        if (_loops >= 0 && _loopsDone >= _loops) {
            _complete = true;
            if (_onComplete) _onComplete();
            return true;
        }
        if (_duration <= 0.0f) return false; // an endless zero-length loop holds its end
        _elapsed -= _duration;
        Restart();
    }
    Apply(std::clamp(_elapsed / _duration, 0.0f, 1.0f));
    return false;
}

} // namespace platform
