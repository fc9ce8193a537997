#include "platform/tween/TweenRunner.h"

#include <algorithm>

namespace platform {

void TweenRunner::Detach(const TweenHandle& tween) {
    std::erase(_added, tween);
    if (!_advancing) {
        std::erase(_tweens, tween);
        return;
    }
    // A step already under way still takes it this frame, as it was running when the
    // step began; it leaves with the finished ones.
    if (std::find(_tweens.begin(), _tweens.end(), tween) != _tweens.end() &&
        std::find(_detached.begin(), _detached.end(), tween) == _detached.end())
        _detached.push_back(tween);
}

void TweenRunner::Advance(float dt) {
    _advancing = true;
    // The count is taken first: nothing is added to _tweens while it is stepped.
    for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) _tweens[i]->Advance(dt);
    _advancing = false;
    // Finished (complete or killed, this frame or before their first step) and detached
    // ones leave in one pass.
    std::erase_if(_tweens, [this](const TweenHandle& t) {
        if (!t->IsActive()) return true;
        return !_detached.empty() && std::find(_detached.begin(), _detached.end(), t) != _detached.end();
    });
    _detached.clear();
    _tweens.insert(_tweens.end(), _added.begin(), _added.end());
    _added.clear();
}

void TweenRunner::KillAll() {
    for (auto& t : _tweens) t->Kill();
    for (auto& t : _added) t->Kill();
}

} // namespace platform
