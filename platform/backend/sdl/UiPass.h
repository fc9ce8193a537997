#pragma once

#include <glm/glm.hpp>

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;

// Draws the interface (see UiDrawList.h) over the room, in screen pixels. Shapes
// come from the shader, so rounded corners stay round at any size; icons and
// pictures keep their square proportions inside their rectangle; texts wrap at their
// rectangle's width, aligned as asked and centred in its height.
class UiPass {
public:
    void Draw(const Scene& scene, glm::vec2 viewport, GpuResources& gpu);
};

} // namespace platform::sdl
