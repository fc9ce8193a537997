#pragma once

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
    void Draw(const Scene& scene, const RenderView& view, GpuResources& gpu);
    // Which lines are drawn, where, how wide and in which material.
    void Sign(const Scene& scene, FrameSignature& signature) const;
};

} // namespace platform::sdl
