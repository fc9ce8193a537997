#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/Gl.h"
#include "platform/backend/sdl/PixelRect.h"

namespace platform::sdl {

class GpuResources;
struct MeshDraw;
struct RenderView;

// The sun's shadows: the depth of every renderer with castShadows, seen from the
// light over the box that holds them, for the lit pass to compare against. The room
// is still most of the time, so the map is kept until a caster comes, goes or moves
// by more than a fraction of a texel.
class ShadowPass {
public:
    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // High: a 2048 depth map read with nine compared taps; low (software renderers):
    // a 1024 colour map of depths, read with one filtered tap and compared by the lit
    // shader (see Shaders.h).
    void SetQuality(bool high);
    bool soft() const { return _size > kLowSize; }
    bool high() const { return _size == kHighSize; }
    int size() const { return _size; }
    // Leaves the framebuffer bound as it found it (the default one) and the viewport
    // to be set again by the caller.
    void Draw(const std::vector<const MeshDraw*>& casters, glm::vec3 lightDirection, GpuResources& gpu);
    bool active() const { return _active; }
    // What the last Draw did to the map: nothing; only the part under casters that
    // moved (changedOnScreen() tells where that shows); or all of it (a new light
    // box, casters that came or went, the map made or dropped).
    enum class Change { None, Part, All };
    Change change() const { return _change; }
    // The screen pixels that read the changed part of the map: every point of every
    // receiver (each inside its draw's unit box) whose reads may have changed.
    PixelRect ChangedOnScreen(const std::vector<const std::vector<MeshDraw>*>& receivers, const RenderView& view) const;
    // World to shadow-map coordinates (x, y, depth in [0, 1]).
    const glm::mat4& matrix() const { return _matrix; }
    float texel() const { return _texel; } // world units a texel covers
    void Bind(int unit) const;

private:
    static constexpr int kHighSize = 2048, kLowSize = 1024;
    struct Caster {
        const void* mesh;
        glm::mat4 model;
    };
    bool Unchanged(const std::vector<const MeshDraw*>& casters) const;
    void Create();
    void Release();
    int _size = kHighSize;
    std::vector<Caster> _drawn; // what the map holds
    GLuint _framebuffer = 0, _depth = 0; // the map: a depth texture (high) or a red one (low)
    GLuint _depthBuffer = 0;              // low: the depth test's own buffer
    glm::mat4 _matrix{1.0f};
    float _texel = 0.0f;
    bool _active = false;
    Change _change = Change::All;
    glm::mat4 _lightView{1.0f};
    glm::vec2 _changedLo{0.0f}, _changedHi{0.0f}; // light view x, y (world units) the change spans
};

} // namespace platform::sdl
