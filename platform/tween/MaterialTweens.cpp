/*
 * Builds colour tweens for one or many materials and hands each to the scene's runner, which steps
 * it from then on.
 */
#include "platform/tween/MaterialTweens.h"

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace platform::tween {

TweenHandle Color(Scene& scene, Material& material, const std::string& property, glm::vec4 target, float duration) {
    // The getter and setter only run while the runner sees the material alive.
    Material* m = &material;
    // The name is captured by value because the lambdas run in later frames, when the caller's
    // string may be gone.
    return To<glm::vec4>(
        scene, material, [m, property] { return m->GetColor(property); },
        [m, property](const glm::vec4& value) { m->SetColor(property, value); }, target, duration);
}

std::shared_ptr<ColorsTween> Colors(Scene& scene, std::span<Material* const> materials, const std::string& property,
                                    glm::vec4 target, float duration) {
    // The span is read only during this call, and its pointers must not be null.
    return scene.tweens.Add(MakeTween<ColorsTween>(materials, property, target, duration));
}

std::shared_ptr<ColorsTween> Colors(Scene& scene, std::shared_ptr<const ColorTargets> targets,
                                    const std::string& property, glm::vec4 target, float duration) {
    return scene.tweens.Add(MakeTween<ColorsTween>(std::move(targets), property, target, duration));
}

std::shared_ptr<ColorsTween> Colors(Scene& scene, ColorsTween&& from, glm::vec4 target, float duration) {
    // Ease, loops, delay and callbacks don't carry over; `from` is left with no live members.
    return scene.tweens.Add(MakeTween<ColorsTween>(std::move(from), target, duration));
}

} // namespace platform::tween
