#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

// Tween builders. Each returns a running tween (added to the target's scene) whose
// ease, loops and completion callback can still be set in the same frame.
namespace platform::tween {

TweenHandle Move(Transform& target, glm::vec3 worldPosition, float duration);
TweenHandle LocalMove(Transform& target, glm::vec3 localPosition, float duration);
TweenHandle MoveX(Transform& target, float worldX, float duration);
TweenHandle MoveY(Transform& target, float worldY, float duration);
TweenHandle MoveZ(Transform& target, float worldZ, float duration);
TweenHandle LocalMoveX(Transform& target, float localX, float duration);
TweenHandle LocalMoveY(Transform& target, float localY, float duration);
// Rotations take Euler angles in degrees and turn the shortest way.
TweenHandle Rotate(Transform& target, glm::vec3 worldEuler, float duration);
TweenHandle LocalRotate(Transform& target, glm::vec3 localEuler, float duration);
TweenHandle Scale(Transform& target, float uniform, float duration);
TweenHandle Scale(Transform& target, glm::vec3 scale, float duration);

// Any value of any object; for colours of materials and images and other targets.
template <typename T>
std::shared_ptr<ValueTween<T>> To(class Scene& scene, const Object& target, typename ValueTween<T>::Getter get,
                                  typename ValueTween<T>::Setter set, T end, float duration,
                                  typename ValueTween<T>::Mix mix = [](const T& a, const T& b, float t) {
                                      return a + (b - a) * t;
                                  });

// A new, empty sequence in the scene. Tweens appended to it are taken out of the
// runner so that only the sequence steps them.
std::shared_ptr<Sequence> NewSequence(class Scene& scene);
Sequence& Append(Sequence& sequence, class Scene& scene, const TweenHandle& tween);

} // namespace platform::tween

#include "platform/core/Scene.h"

namespace platform::tween {

template <typename T>
std::shared_ptr<ValueTween<T>> To(Scene& scene, const Object& target, typename ValueTween<T>::Getter get,
                                  typename ValueTween<T>::Setter set, T end, float duration,
                                  typename ValueTween<T>::Mix mix) {
    return scene.tweens.Add(
        MakeTween<ValueTween<T>>(target, std::move(get), std::move(set), end, duration, std::move(mix)));
}

} // namespace platform::tween
