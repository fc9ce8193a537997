/*
 * Gathers quads into one vertex list plus runs, spans of it that share texture, clip and kind. A
 * flush uploads the list once, then makes at most one draw call per run. It also empties the batch
 * for the next quads.
 */
#include "platform/backend/sdl/SpriteBatch.h"

#include <algorithm>

namespace platform::sdl {

void SpriteBatch::Create() {
    static_assert(sizeof(SpriteVertex) == 15 * sizeof(float), "sprite vertices are packed floats");
    _array.Create({3, 2, 4, 4, 2}, false);
}

void SpriteBatch::Quad(const gl::Texture* texture, const std::optional<Clip>& clip, const SpriteVertex& a,
                       const SpriteVertex& b, const SpriteVertex& c, const SpriteVertex& d) {
    const auto first = static_cast<GLsizei>(_vertices.size());
    // The first corner's kind stands for the whole quad; adding 0.5 rounds, so 1.9999 gives 2, not
    // 1.
    const int kind = std::clamp(static_cast<int>(a.shape.w + 0.5f), 0, 3);
    // Only the last run is compared: textures A, B, A make three runs, which keeps overlapping
    // quads in order.
    if (_runs.empty() || _runs.back().texture != texture || _runs.back().clip != clip || _runs.back().kind != kind)
        _runs.push_back({texture, clip, kind, first, 0});
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
    _runs.back().count += 6;
}

void SpriteBatch::Flush(gl::Program* const (&programs)[4], const DrawingArea& area) {
    if (_vertices.empty()) return;
    const gl::Program* bound = nullptr;
    _array.UploadVertices(_vertices.data(), _vertices.size() * sizeof(SpriteVertex), true);
    for (const Run& run : _runs) {
        if (!ScissorTo(run.clip ? std::optional<PixelRect>(PixelRect{run.clip->min, run.clip->max}) : std::nullopt, area))
            continue; // clipped away entirely
        if (programs[run.kind] != bound) {
            bound = programs[run.kind];
            bound->Use();
        }
        if (run.texture) run.texture->Bind(0);
        _array.DrawTriangles(run.count, run.first);
    }
    // The last run may have left its own clip set.
    ScissorTo(std::nullopt, area);
    Begin();
}

} // namespace platform::sdl
