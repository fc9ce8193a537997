// The primitive meshes: their sizes and which way their triangles face. A wrong
// winding shows as an inside-out object once faces are culled.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/backend/sdl/PrimitiveMeshes.h"

using platform::sdl::MeshData;
using platform::sdl::PrimitiveMesh;
using platform::sdl::PrimitiveMeshNames;

namespace {

// Each primitive mesh is looked up by name and checked in two ways: its vertices must span the
// expected box, and its triangles must wind so that their geometric normal points outward and
// agrees with the stored vertex normals. The table of extents drives the first test, while the
// second walks the names the library reports.
struct Extent {
    const char* name;
    glm::vec3 min, max;
};

const Extent kExtents[] = {
    {"box", glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"cylinder", glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"cone", glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"capsule", glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"plane", glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, 0.5f)},
};

} // namespace

TEST(SdlPrimitiveMeshes, EachFillsTheUnitCubeCentredOnTheOrigin) {
    for (const Extent& e : kExtents) {
        SCOPED_TRACE(e.name);
        const MeshData* mesh = PrimitiveMesh(e.name);
        ASSERT_NE(mesh, nullptr);
        // The bounds start inverted so the first vertex replaces both. A mesh without vertices
        // keeps these values and fails the distance checks.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh->vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_LT(glm::distance(lo, e.min), 1e-3f);
        EXPECT_LT(glm::distance(hi, e.max), 1e-3f);
    }
    // A new primitive without a row in kExtents fails here.
    EXPECT_EQ(PrimitiveMeshNames().size(), std::size(kExtents));
    EXPECT_EQ(PrimitiveMesh("teapot"), nullptr);
}

TEST(SdlPrimitiveMeshes, TrianglesFaceOutwardWithTheirNormals) {
    for (std::string_view name : PrimitiveMeshNames()) {
        SCOPED_TRACE(std::string(name));
        const MeshData& mesh = *PrimitiveMesh(name);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int inward = 0, againstNormals = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& c = mesh.vertices[mesh.indices[i + 2]];
            // The order of the edges decides the side: a (0,0,0), b (0,0,1), c (1,0,0) gives
            // (0,1,0), facing up.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // For the plane this centre lies in the surface, at right angles to the face normal,
            // so its dot product would be zero. That is why the plane uses +y instead.
            const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
            // Every shape is convex around the origin (the plane faces +y).
            const glm::vec3 out = name == "plane" ? glm::vec3(0, 1, 0) : centre;
            // Counting zero as wrong also catches triangles that have collapsed to no area.
            inward += glm::dot(face, out) <= 0.0f;
            againstNormals += glm::dot(face, a.normal) <= 0.0f || glm::dot(face, b.normal) <= 0.0f || glm::dot(face, c.normal) <= 0.0f;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(againstNormals, 0);
        for (const auto& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}
