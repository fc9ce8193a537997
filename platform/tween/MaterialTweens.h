#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/tween/ColorsTween.h"
#include "platform/tween/Tween.h"

namespace platform { class Scene; }

namespace platform::tween {

// Tweens a named colour property of a material ("_Color", "_EmissionColor", ...)
// component-wise, channels above 1 included. The material is the tween's target:
// a renderer's materials die with the renderer, so destroying the object kills the
// tween silently, without its completion callback.
TweenHandle Color(Scene& scene, Material& material, const std::string& property, glm::vec4 target, float duration);

// The same for many materials at once, as one tween (see ColorsTween).
std::shared_ptr<ColorsTween> Colors(Scene& scene, std::span<Material* const> materials, const std::string& property,
                                    glm::vec4 target, float duration);
// The same over a list its maker keeps and hands to tween after tween (ColorTargets).
std::shared_ptr<ColorsTween> Colors(Scene& scene, std::shared_ptr<const ColorTargets> targets,
                                    const std::string& property, glm::vec4 target, float duration);
// The materials of a finished `from` not yet found gone, taken over, to a new end
// (ColorsTween's second form).
std::shared_ptr<ColorsTween> Colors(Scene& scene, ColorsTween&& from, glm::vec4 target, float duration);

} // namespace platform::tween
