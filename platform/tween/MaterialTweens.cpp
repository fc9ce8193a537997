#include "platform/tween/MaterialTweens.h"

#include "platform/tween/Tweens.h"

namespace platform::tween {

TweenHandle Color(Scene& scene, Material& material, const std::string& property, glm::vec4 target, float duration) {
    // The getter and setter only run while the runner sees the material alive.
    Material* m = &material;
    return To<glm::vec4>(
        scene, material, [m, property] { return m->GetColor(property); },
        [m, property](const glm::vec4& value) { m->SetColor(property, value); }, target, duration);
}

} // namespace platform::tween
