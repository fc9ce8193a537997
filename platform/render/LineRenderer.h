#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace platform {

// A polyline with a width and a material whose main texture can scroll (offset).
class LineRenderer final : public Component {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
    Material material;
    REFLECT(LineRenderer, positions, startWidth, endWidth, useWorldSpace, material)
};

} // namespace platform
