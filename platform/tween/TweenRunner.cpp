#include "platform/tween/TweenRunner.h"

#include <algorithm>

namespace platform {

void TweenRunner::Detach(const TweenHandle& tween) {
    for (auto* list : {&_tweens, &_added})
        list->erase(std::remove(list->begin(), list->end(), tween), list->end());
}

void TweenRunner::Advance(float dt) {
    _advancing = true;
    const std::vector<TweenHandle> snapshot = _tweens;
    std::vector<TweenHandle> finished;
    for (const TweenHandle& tween : snapshot)
        if (tween->Advance(dt)) finished.push_back(tween);
    _advancing = false;
    for (const TweenHandle& tween : finished)
        _tweens.erase(std::remove(_tweens.begin(), _tweens.end(), tween), _tweens.end());
    // Killed before their first step: drop them too.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const TweenHandle& t) { return t->IsKilled(); }),
                  _tweens.end());
    _tweens.insert(_tweens.end(), _added.begin(), _added.end());
    _added.clear();
}

void TweenRunner::KillAll() {
    for (auto& t : _tweens) t->Kill();
    for (auto& t : _added) t->Kill();
}

} // namespace platform
