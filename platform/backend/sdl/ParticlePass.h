#pragma once

#include <optional>

#include "platform/backend/sdl/ParticleSimulation.h"
#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/SpriteItems.h"

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class FrameSignature;
class GpuResources;
struct RenderView;

// Steps the particle simulation (Update) and draws every particle as a quad facing the
// camera with its effect's texture ("soft" when it has none), far to near, blended.
class ParticlePass {
public:
    // Brings the simulation up to the scene's time.
    void Update(const Scene& scene) { _simulation.Update(scene); }
    // Every live particle as it looks, and where its effect is.
    void Sign(const Scene& scene, FrameSignature& signature) const;
    // This frame's quads: all particles are one item (they sort among each other).
    void Build(const Scene& scene, const RenderView& view, GpuResources& gpu);
    const SpriteItems& items() const { return _items; }
    // The particles, when they meet `area` (always when null).
    void Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const;
    const ParticleSimulation& simulation() const { return _simulation; }

private:
    ParticleSimulation _simulation;
    SpriteItems _items;
};

} // namespace platform::sdl
