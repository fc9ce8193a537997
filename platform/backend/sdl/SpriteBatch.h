#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/Gl.h"
#include "platform/backend/sdl/PixelRect.h"

namespace platform::sdl {

// One corner of a quad of the sprite program (see Shaders.h for `shape`).
struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f}; // half width, half height, corner radius, kind
    glm::vec2 local{0.0f}; // pixels from the shape's centre
};

// Shape kinds of SpriteVertex::shape.w.
enum class SpriteKind { Picture = 0, Distance = 1, RoundedRect = 2, Ellipse = 3 };

// Gathers quads, then draws them in as few calls as their textures and clip
// rectangles allow, in the order they were added.
class SpriteBatch {
public:
    void Create();
    // Pixels of the framebuffer, origin bottom-left; nothing means no clipping.
    struct Clip {
        glm::ivec2 min{0}, max{0};
        bool operator==(const Clip&) const = default;
    };

    void Begin() { _vertices.clear(); _runs.clear(); }
    // Corners counter-clockwise from the first; drawn as two triangles.
    void Quad(const gl::Texture* texture, const std::optional<Clip>& clip, const SpriteVertex& a, const SpriteVertex& b,
              const SpriteVertex& c, const SpriteVertex& d);
    bool empty() const { return _vertices.empty(); }
    // Draws each run with the program of its quads' kind (SpriteKind order), which
    // the caller has given its matrix; leaves one of them bound. The scissor is
    // `area`, and clips stay inside it.
    void Flush(gl::Program* const (&programs)[4], const DrawingArea& area);

private:
    struct Run {
        const gl::Texture* texture;
        std::optional<Clip> clip;
        int kind;
        GLsizei first, count;
    };
    gl::VertexArray _array;
    std::vector<SpriteVertex> _vertices;
    std::vector<Run> _runs;
};

} // namespace platform::sdl
