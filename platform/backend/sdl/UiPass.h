#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/UiDrawList.h"

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class FrameSignature;
class GpuResources;

// Draws the interface (see UiDrawList.h) over the room, in screen pixels. Shapes
// come from the shader, so rounded corners stay round at any size; pictures keep
// their proportions inside their rectangle (unless an image says otherwise) or are
// drawn in nine parts when sliced; texts wrap at their rectangle's width, aligned
// as asked across and up and down, shrunk to fit when asked.
class UiPass {
public:
    // `items` from CollectUi.
    void Draw(const std::vector<UiItem>& items, glm::vec2 viewport, GpuResources& gpu);
    // Everything of `items` that shows.
    static void Sign(const std::vector<UiItem>& items, FrameSignature& signature);
};

} // namespace platform::sdl
