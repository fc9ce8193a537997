/*
 * Builds six unit-sized triangle meshes and serves them by name. Each generator fills its own
 * Builder with vertices and normals, and Builder::Triangle settles the winding from those normals,
 * so a generator may list a triangle's corners in either order. Round shapes go through Revolve,
 * which turns a profile into rings of vertices joined by strips; flat ends are added as discs. The
 * first lookup builds every mesh, and later ones return pointers into the same table.
 */
#include "platform/backend/sdl/PrimitiveMeshes.h"

#include <cmath>
#include <map>
#include <string>

namespace platform::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Revolve and Disc share this count, so a cap's edge vertices land on the ring of the side it
// closes.
constexpr int kSegments = 32; // around the y axis

class Builder {
public:
    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        mesh.vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    // Winds the triangle to face along its vertices' normals, so generators only
    // have to get the normals right.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh.vertices;
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // Drops the collapsed half of a quad at a pole or apex, where two corners share a point:
        // it covers nothing and has no facing to test.
        if (glm::dot(face, face) < 1e-14f) return; // degenerate (a pole)
        const glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Joins ring `first` (count + 1 vertices, the seam repeated) to the next ring.
    void Strip(std::uint32_t first, std::uint32_t next, int count) {
        for (int i = 0; i < count; ++i) {
            const auto u = static_cast<std::uint32_t>(i);
            Quad(first + u, first + u + 1, next + u + 1, next + u);
        }
    }
    // A flat disc at height y facing `up` (+1) or down (-1).
    void Disc(float y, float radius, float up) {
        const std::uint32_t centre = Add({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i <= kSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
            Add({radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0},
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < kSegments; ++i)
            Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    }

    MeshData mesh;
};

MeshData Box() {
    Builder b;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u must not be parallel to n, or the cross product below would be zero; the top and
        // bottom faces therefore take x instead of y.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        std::uint32_t corner[4];
        const glm::vec2 st[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
            corner[i] = b.Add(0.5f * (n + u * st[i].x + v * st[i].y), n, st[i] * 0.5f + 0.5f);
        b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return std::move(b.mesh);
}

// A surface of revolution from a profile of (radius, y, normal radius, normal y)
// rows, top to bottom.
struct ProfilePoint {
    float radius, y, nr, ny;
};

void Revolve(Builder& b, const std::vector<ProfilePoint>& profile) {
    std::uint32_t previous = 0;
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        const std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
        // One vertex more than segments: the last lies on the first but has u = 1 instead of 0, so
        // the texture does not run backwards across the final segment.
        for (int i = 0; i <= kSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
            const float c = std::cos(a), s = std::sin(a);
            // v falls from 1 at the top row to 0 at the bottom by row number, not by distance. A
            // profile needs at least two rows, or this divides by zero.
            const float v = 1.0f - static_cast<float>(row) / static_cast<float>(profile.size() - 1);
            b.Add({p.radius * c, p.y, p.radius * s}, {p.nr * c, p.ny, p.nr * s},
                  {static_cast<float>(i) / kSegments, v});
        }
        if (row > 0) b.Strip(previous, first, kSegments);
        previous = first;
    }
}

MeshData Sphere() {
    Builder b;
    std::vector<ProfilePoint> profile;
    const int rings = 16;
    for (int r = 0; r <= rings; ++r) {
        const float t = kPi * static_cast<float>(r) / rings;
        profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t), std::sin(t), std::cos(t)});
    }
    Revolve(b, profile);
    return std::move(b.mesh);
}

MeshData Capsule() {
    // Each end is half an ellipsoid: 0.5 across, 0.25 high; the normal of
    // x^2/a^2 + y^2/c^2 = 1 is (x/a^2, y/c^2).
    const float a = 0.5f, c = 0.25f;
    Builder b;
    std::vector<ProfilePoint> profile;
    const int rings = 8; // per end
    for (int r = 0; r <= rings; ++r) {
        const float t = 0.5f * kPi * static_cast<float>(r) / rings;
        const float x = a * std::sin(t), y = c * std::cos(t);
        profile.push_back({x, 0.25f + y, x / (a * a), y / (c * c)});
    }
    // Both halves have a row of radius 0.5, at y = 0.25 and y = -0.25. The strip between them is
    // the straight side, 0.5 high; the normals there are about (2, 0), which Add brings to length
    // 1.
    for (int r = 0; r <= rings; ++r) {
        const float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / rings;
        const float x = a * std::sin(t), y = c * std::cos(t);
        profile.push_back({x, -0.25f + y, x / (a * a), y / (c * c)});
    }
    Revolve(b, profile);
    return std::move(b.mesh);
}

MeshData Cylinder() {
    Builder b;
    Revolve(b, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}});
    // The caps bring their own vertices with vertical normals, which keeps the rim a sharp edge in
    // the shading.
    b.Disc(0.5f, 0.5f, 1.0f);
    b.Disc(-0.5f, 0.5f, -1.0f);
    return std::move(b.mesh);
}

MeshData Cone() {
    // Side normal of a cone of radius r and height h: (h, r) in (radius, y).
    Builder b;
    const float slopeR = 1.0f, slopeY = 0.5f;
    // The apex is a ring of 33 vertices at one point, each with the normal of its own direction,
    // so the slope shades smoothly up to the tip.
    Revolve(b, {{0.0f, 0.5f, slopeR, slopeY}, {0.5f, -0.5f, slopeR, slopeY}});
    b.Disc(-0.5f, 0.5f, -1.0f);
    return std::move(b.mesh);
}

MeshData Plane() {
    Builder b;
    const glm::vec3 up(0, 1, 0);
    const auto p0 = b.Add({-0.5f, 0, -0.5f}, up, {0, 0});
    const auto p1 = b.Add({0.5f, 0, -0.5f}, up, {1, 0});
    const auto p2 = b.Add({0.5f, 0, 0.5f}, up, {1, 1});
    const auto p3 = b.Add({-0.5f, 0, 0.5f}, up, {0, 1});
    // In this order cross(p1 - p0, p2 - p0) is (0, -1, 0), so Triangle swaps two corners to face
    // up.
    b.Quad(p0, p1, p2, p3);
    return std::move(b.mesh);
}

const std::map<std::string, MeshData, std::less<>>& Meshes() {
    // Built once, on the first call, and not changed afterwards, so pointers into it stay valid.
    // std::less<> lets find take a string_view without making a string.
    static const std::map<std::string, MeshData, std::less<>> meshes{
        {"box", Box()},         {"sphere", Sphere()}, {"cylinder", Cylinder()},
        {"cone", Cone()},       {"capsule", Capsule()}, {"plane", Plane()},
    };
    return meshes;
}

} // namespace

const MeshData* PrimitiveMesh(std::string_view name) {
    const auto& meshes = Meshes();
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : &it->second;
}

const std::vector<std::string_view>& PrimitiveMeshNames() {
    // Kept by hand in step with the table in Meshes; a name listed here alone would get null from
    // PrimitiveMesh.
    static const std::vector<std::string_view> names{"box", "sphere", "cylinder", "cone", "capsule", "plane"};
    return names;
}

} // namespace platform::sdl
