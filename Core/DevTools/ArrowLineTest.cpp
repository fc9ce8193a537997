/*
 * Recomputes the points of a swinging arc and its texture offset on each update, from the scene
 * clock alone, and writes them to the line renderer beside it.
 */
#include "Core/DevTools/ArrowLineTest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"

namespace Core::DevTools {

void ArrowLineTest::OnUpdate() {
    auto* line = GetComponent<platform::LineRenderer>();
    if (!line) return;
    const float t = static_cast<float>(scene().time.time);
    const float swing = 0.6f + 0.4f * std::sin(t * 6.2831853f / std::max(SwingSeconds, 0.01f));
    const int n = std::max(Points, 2);
    line->positions.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // 4u(1 - u) is 0 at both ends and 1 at u = 0.5, so the ends stay on From and To.
        line->positions[static_cast<std::size_t>(i)] = glm::mix(From, To, u) + glm::vec3(0, 4.0f * u * (1.0f - u) * Height * swing, 0);
    }
    line->material.mainTextureOffset.x = std::fmod(-t * TextureSpeed, 1.0f);
}

} // namespace Core::DevTools
