#pragma once

#include <optional>

#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/SpriteItems.h"

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class FrameSignature;
class GpuResources;
struct RenderView;

// Every active, enabled LineRenderer as a camera-facing band in its material's main
// colour (clamped) and main texture, scrolled by the texture offset; blended, in
// front of what it is in front of, after the meshes.
class LinePass {
public:
    // This frame's bands, one item each.
    void Build(const Scene& scene, const RenderView& view, GpuResources& gpu);
    const SpriteItems& items() const { return _items; }
    // The bands that meet `area` (all when null).
    void Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const;
    // Which lines are drawn, where, how wide and in which material.
    void Sign(const Scene& scene, FrameSignature& signature) const;

private:
    SpriteItems _items;
};

} // namespace platform::sdl
