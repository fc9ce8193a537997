#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace platform {

// Draws something with a list of materials. The list is fixed once loaded:
// references point into it.
class Renderer : public Component {
public:
    PoolVector<Material> materials;
    bool castShadows = true;

    void MapCopiedParts(const Component& original, RemapTable& table) override;
};

// A primitive mesh: "box", "sphere", "cylinder", "cone", "capsule", "plane".
class MeshRenderer final : public Renderer {
public:
    std::string mesh = "box";
    REFLECT(MeshRenderer, mesh, materials, castShadows)
};

// A character's deforming mesh; drawn like a mesh renderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::string mesh = "capsule";
    REFLECT(SkinnedMeshRenderer, mesh, materials, castShadows)
};

} // namespace platform
