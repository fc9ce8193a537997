#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/Gl.h"
#include "platform/backend/sdl/PixelRect.h"

namespace platform {
class Material;
class Renderer;
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;
struct RenderView;

// One mesh with one material, as it is drawn this frame.
struct MeshDraw {
    const gl::VertexArray* mesh = nullptr;
    glm::mat4 model{1.0f};
    const Material* material = nullptr;
    float depth = 0.0f; // along the camera's forward, for ordering see-through draws
    bool castsShadow = true;
    PixelRect bounds;   // the pixels it can touch: its unit box on screen
};

class FrameSignature;
class ScreenDamage;
class ShadowPass;

// The meshes of every active, enabled MeshRenderer and SkinnedMeshRenderer, lit.
// Each material draws the whole mesh, in order (primitives have one part); opaque
// meshes near to far. A
// material whose main colour has alpha below 1 is see-through: drawn after the
// opaque ones, far to near, without writing depth.
class MeshPass {
public:
    void Collect(const Scene& scene, const RenderView& view, GpuResources& gpu);
    // What the collected draws show: meshes, matrices and materials.
    void Sign(FrameSignature& signature) const;
    // Each draw as one drawn thing, in drawing order.
    void ReportTo(ScreenDamage& damage) const;
    // Shadows fall on everything from what `shadows` saw; null or inactive for none.
    // Only the draws that meet `area` (all when null).
    void DrawOpaque(const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
                    const std::optional<PixelRect>& area) const;
    void DrawTransparent(const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
                         const std::optional<PixelRect>& area) const;
    // Both lists, for the shadow pass.
    const std::vector<MeshDraw>& opaque() const { return _opaque; }
    const std::vector<MeshDraw>& transparent() const { return _transparent; }

private:
    std::vector<MeshDraw> _opaque;
    std::vector<MeshDraw> _transparent;
    std::vector<MeshDraw> _draws; // this frame's, before sorting
};

// The draws of one renderer (one per material); nothing when its mesh is unknown or
// its transform has collapsed to nothing. Meshes fit their unit box (PrimitiveMeshes).
void AppendRendererDraws(const Renderer& renderer, const RenderView& view, double time, GpuResources& gpu,
                         std::vector<MeshDraw>& out);
// Sets the face winding for a model matrix: a mirroring scale turns triangles over.
void SetWindingFor(const glm::mat4& model);

} // namespace platform::sdl
