#pragma once

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class FrameSignature;
class GpuResources;
struct RenderView;

// Draws every enabled Outline: a line around the object (all renderers on it and
// below it) and a fill over it, each in two parameter sets: front for the parts in
// sight, back for the parts hidden behind other things (so a dragged item shows
// through a wall). Colour channels above 1 are clamped; a colour with no alpha is
// not drawn. The stencil buffer keeps each pixel to one line and one fill.
class OutlinePass {
public:
    void Draw(const Scene& scene, const RenderView& view, GpuResources& gpu);
    // Which outlines are drawn, in which colours (their meshes are the mesh pass's).
    void Sign(const Scene& scene, FrameSignature& signature) const;
};

} // namespace platform::sdl
