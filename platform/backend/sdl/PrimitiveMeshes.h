#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform::sdl {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles wound so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The primitive meshes, each centred on the origin and fitting the unit cube:
//   "box"      1 x 1 x 1;
//   "sphere"   diameter 1;
//   "cylinder" diameter 1, height 1 along y;
//   "cone"     base of diameter 1 at y = -0.5, apex at y = +0.5;
//   "capsule"  diameter 1, height 1, its ends rounded over a quarter of the height
//              each (a round capsule once scaled 1:2, as characters are);
//   "plane"    1 x 1 in x and z, facing +y, one-sided.
// Content scales them to size; unit extents keep a scale equal to the object's size.
// Null for an unknown name.
const MeshData* PrimitiveMesh(std::string_view name);

// Every primitive name, for warming caches and tests.
const std::vector<std::string_view>& PrimitiveMeshNames();

} // namespace platform::sdl
