#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/SpriteItems.h"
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
    // The quads of `items` (from CollectUi), one drawn thing per item. Texts are laid
    // out here, so the font's atlas is up to date after it.
    void Build(const std::vector<UiItem>& items, glm::vec2 viewport, GpuResources& gpu);
    const SpriteItems& items() const { return _items; }
    // The items that meet `area` (all when null).
    void Draw(glm::vec2 viewport, GpuResources& gpu, const std::optional<PixelRect>& area) const;
    // Everything of `items` that shows.
    static void Sign(const std::vector<UiItem>& items, FrameSignature& signature);

private:
    SpriteItems _items;
};

} // namespace platform::sdl
