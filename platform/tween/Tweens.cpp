/*
 * Builds tweens for the position, rotation and scale of a Transform, and the sequences that chain
 * them. Each builder supplies a getter, which gives the start value when the tween first steps,
 * and a setter, which writes each blended value. The lambdas hold the Transform by reference, so
 * they may run only while it is alive; it is passed as the tween's target for that reason.
 */
#include "platform/tween/Tweens.h"

namespace platform::tween {
namespace {

// Both b and -b stand for the same rotation, so the flip changes the path but not the end. A dot
// product of -0.5 becomes 0.5, which cuts the arc between the quaternions from 120 to 60 degrees.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    // Shortest way: flip the target into the start's hemisphere.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

// Takes the scene from the target itself. The rotation builders call To directly because they also
// pass Slerp as the mix.
template <typename T>
TweenHandle Make(Transform& target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    return To<T>(target.scene(), target, std::move(get), std::move(set), end, duration);
}

} // namespace

TweenHandle Move(Transform& t, glm::vec3 p, float d) {
    return Make<glm::vec3>(t, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, p, d);
}

TweenHandle LocalMove(Transform& t, glm::vec3 p, float d) {
    return Make<glm::vec3>(t, [&t] { return t.localPosition; }, [&t](const glm::vec3& v) { t.localPosition = v; }, p, d);
}

TweenHandle MoveX(Transform& t, float x, float d) {
    // Each step reads the position afresh and replaces x alone, so other tweens can drive y and z
    // meanwhile.
    return Make<float>(t, [&t] { return t.position().x; },
                       [&t](const float& v) { glm::vec3 p = t.position(); p.x = v; t.SetPosition(p); }, x, d);
}

TweenHandle MoveY(Transform& t, float y, float d) {
    return Make<float>(t, [&t] { return t.position().y; },
                       [&t](const float& v) { glm::vec3 p = t.position(); p.y = v; t.SetPosition(p); }, y, d);
}

TweenHandle MoveZ(Transform& t, float z, float d) {
    return Make<float>(t, [&t] { return t.position().z; },
                       [&t](const float& v) { glm::vec3 p = t.position(); p.z = v; t.SetPosition(p); }, z, d);
}

TweenHandle LocalMoveX(Transform& t, float x, float d) {
    return Make<float>(t, [&t] { return t.localPosition.x; }, [&t](const float& v) { t.localPosition.x = v; }, x, d);
}

TweenHandle LocalMoveY(Transform& t, float y, float d) {
    return Make<float>(t, [&t] { return t.localPosition.y; }, [&t](const float& v) { t.localPosition.y = v; }, y, d);
}

TweenHandle Rotate(Transform& t, glm::vec3 euler, float d) {
    return To<glm::quat>(t.scene(), t, [&t] { return t.rotation(); },
                         [&t](const glm::quat& q) { t.SetRotation(q); }, Transform::EulerToQuat(euler), d, Slerp);
}

TweenHandle LocalRotate(Transform& t, glm::vec3 euler, float d) {
    return To<glm::quat>(t.scene(), t, [&t] { return t.localRotation; },
                         [&t](const glm::quat& q) { t.localRotation = q; }, Transform::EulerToQuat(euler), d, Slerp);
}

TweenHandle Scale(Transform& t, float s, float d) { return Scale(t, glm::vec3(s), d); }

TweenHandle Scale(Transform& t, glm::vec3 s, float d) {
    return Make<glm::vec3>(t, [&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, s, d);
}

// A new sequence has length zero and would complete at its first step, so it must be filled before
// the runner reaches it.
std::shared_ptr<Sequence> NewSequence(Scene& scene) { return scene.tweens.Add(MakeTween<Sequence>()); }

Sequence& Append(Sequence& sequence, Scene& scene, const TweenHandle& tween) {
    // Left in the runner, the tween would be stepped there as well as by the sequence.
    scene.tweens.Detach(tween);
    return sequence.Append(tween);
}

} // namespace platform::tween
