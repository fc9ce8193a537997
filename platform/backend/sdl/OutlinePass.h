#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/MeshPass.h"
#include "platform/backend/sdl/PixelRect.h"

namespace platform {
class Outline;
class Scene;
} // namespace platform

namespace platform::sdl {

class FrameSignature;
class GpuResources;
class ScreenDamage;
struct RenderView;

// Draws every enabled Outline: a line around the object (all renderers on it and
// below it) and a fill over it, each in two parameter sets: front for the parts in
// sight, back for the parts hidden behind other things (so a dragged item shows
// through a wall). Colour channels above 1 are clamped; a colour with no alpha is
// not drawn. The stencil buffer keeps each pixel to one line and one fill.
class OutlinePass {
public:
    // This frame's outlines, with the meshes they go round.
    void Collect(const Scene& scene, const RenderView& view, GpuResources& gpu);
    // Which outlines are drawn, in which colours (their meshes are the mesh pass's).
    void Sign(FrameSignature& signature) const;
    // Each outline as one drawn thing: its colours, meshes and reach.
    void ReportTo(ScreenDamage& damage) const;
    // The outlines that meet `area` (all when null).
    void Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const;

private:
    struct Entry {
        const Outline* outline;
        glm::vec4 backLine, frontLine, backFill, frontFill; // clamped
        std::vector<MeshDraw> draws;
        PixelRect reach; // the pixels its line and fill can touch
    };
    std::vector<Entry> _entries;
    std::size_t _count = 0; // entries in use this frame (the rest keep their buffers)
    float _width = 2.0f; // line width, pixels
};

} // namespace platform::sdl
