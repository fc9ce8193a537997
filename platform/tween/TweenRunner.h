#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// The scene's running tweens, stepped once a frame in creation order. Several may
// drive the same target; the one stepped last wins in a frame.
class TweenRunner {
public:
    template <typename T> std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        (_advancing ? _added : _tweens).push_back(tween);
        return tween;
    }
    // Takes a tween out of the runner (it is being appended to a sequence).
    void Detach(const TweenHandle& tween);
    void Advance(float dt);
    std::size_t Count() const { return _tweens.size() - _detached.size() + _added.size(); }
    void KillAll();

private:
    // Stepped in place: while Advance runs, tweens made by callbacks wait in _added and
    // ones detached wait in _detached, so _tweens keeps its entries and order until the
    // finished ones leave it in one pass.
    std::vector<TweenHandle> _tweens;
    std::vector<TweenHandle> _added;    // created by callbacks during Advance
    std::vector<TweenHandle> _detached; // detached from _tweens during Advance
    bool _advancing = false;
};

} // namespace platform
