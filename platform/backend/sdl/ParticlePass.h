#pragma once

#include "platform/backend/sdl/ParticleSimulation.h"

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;
struct RenderView;

// Steps the particle simulation and draws every particle as a quad facing the
// camera with its effect's texture ("soft" when it has none), far to near, blended.
class ParticlePass {
public:
    void Draw(const Scene& scene, const RenderView& view, GpuResources& gpu);
    const ParticleSimulation& simulation() const { return _simulation; }

private:
    ParticleSimulation _simulation;
};

} // namespace platform::sdl
