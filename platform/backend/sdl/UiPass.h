#pragma once

#include <glm/glm.hpp>

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;

// Draws the interface (see UiDrawList.h) over the room, in screen pixels. Shapes
// come from the shader, so rounded corners stay round at any size; pictures keep
// their proportions inside their rectangle (unless an image says otherwise) or are
// drawn in nine parts when sliced; texts wrap at their rectangle's width, aligned
// as asked across and up and down, shrunk to fit when asked.
class UiPass {
public:
    void Draw(const Scene& scene, glm::vec2 viewport, GpuResources& gpu);
};

} // namespace platform::sdl
