#include "platform/backend/sdl/SpriteItems.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/ScreenDamage.h"

namespace platform::sdl {

namespace {

// Few-quad items only (a band, a picture): a text's many glyphs are covered well by
// its bounds, and each piece costs the damage's merging.
constexpr std::size_t kMostQuadsInPieces = 8;
constexpr int kMostStrips = 8;

} // namespace

void SpriteItems::Clear() {
    _quads.clear();
    _items.clear();
    _pieces.clear();
}

void SpriteItems::AddPieces(const glm::vec2 (&p)[4]) {
    // A quad turned over on itself (a band folding at a sharp bend) is not cut: one
    // piece round all of it.
    int turns = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 e0 = p[(i + 1) % 4] - p[i], e1 = p[(i + 2) % 4] - p[(i + 1) % 4];
        const float cross = e0.x * e1.y - e0.y * e1.x;
        turns += cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
    }
    if (std::abs(turns) != 4) {
        glm::vec2 lo = p[0], hi = p[0];
        for (const glm::vec2& c : p) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        _pieces.push_back(CoveringPixels(lo, hi));
        return;
    }
    // Strips run between the two opposite edges that lie farthest apart.
    const float along03 = glm::length(p[3] - p[0]) + glm::length(p[2] - p[1]);
    const float along01 = glm::length(p[1] - p[0]) + glm::length(p[2] - p[3]);
    // From edge a0-b0 to edge a1-b1.
    const bool first = along03 >= along01;
    const glm::vec2 a0 = p[0], b0 = first ? p[1] : p[3], a1 = first ? p[3] : p[1], b1 = p[2];
    const float length = std::max(along03, along01) * 0.5f, width = std::min(along03, along01) * 0.5f;
    const int strips = std::clamp(static_cast<int>(std::ceil(length / std::max(width, 1.0f))), 1, kMostStrips);
    for (int k = 0; k < strips; ++k) {
        // The quad is convex, so the strips between points at the same fraction of
        // both edges cover it.
        const float t0 = static_cast<float>(k) / static_cast<float>(strips);
        const float t1 = static_cast<float>(k + 1) / static_cast<float>(strips);
        const glm::vec2 q[4] = {glm::mix(a0, a1, t0), glm::mix(b0, b1, t0), glm::mix(a0, a1, t1), glm::mix(b0, b1, t1)};
        glm::vec2 lo = q[0], hi = q[0];
        for (const glm::vec2& c : q) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        _pieces.push_back(CoveringPixels(lo, hi));
    }
}

void SpriteItems::BeginItem(const void* identity) { _items.push_back({identity, _quads.size(), 0, 0, {}}); }

void SpriteItems::Quad(const gl::Texture* texture, const std::optional<SpriteBatch::Clip>& clip, const SpriteVertex& a,
                       const SpriteVertex& b, const SpriteVertex& c, const SpriteVertex& d) {
    if (_items.empty()) BeginItem(nullptr);
    _quads.push_back({texture, clip, {a, b, c, d}});
    ++_items.back().count;
}

void SpriteItems::Finish(const glm::mat4& toClip, glm::vec2 viewport) {
    const PixelRect screen{glm::ivec2(0), glm::ivec2(viewport)};
    for (Item& item : _items) {
        FrameSignature look;
        glm::vec2 lo(1e30f), hi(-1e30f);
        bool behind = false;
        std::optional<PixelRect> clip;
        item.firstPiece = _pieces.size();
        const bool piecewise = item.count <= kMostQuadsInPieces;
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            const Quad4& q = _quads[i];
            glm::vec2 corners[4];
            int corner = 0;
            look.Add(q.texture);
            look.Add(q.clip.has_value());
            if (q.clip) {
                look.Add(q.clip->min);
                look.Add(q.clip->max);
                const PixelRect r{q.clip->min, q.clip->max};
                clip = clip ? clip->Union(r) : r;
            } else {
                clip = screen; // one unclipped quad: the item is not limited by its clips
            }
            for (const SpriteVertex& v : q.v) {
                look.Add(v);
                const glm::vec4 p = toClip * glm::vec4(v.position, 1.0f);
                if (p.w <= 1e-6f) {
                    behind = true; // reaching behind the eye: anywhere on screen
                    continue;
                }
                const glm::vec2 pixel = (glm::vec2(p) / p.w * 0.5f + 0.5f) * viewport;
                corners[corner++] = pixel;
                lo = glm::min(lo, pixel);
                hi = glm::max(hi, pixel);
            }
            if (piecewise && !behind) AddPieces(corners);
        }
        item.look = look.value();
        if (behind || !piecewise) _pieces.resize(item.firstPiece);
        item.pieces = _pieces.size() - item.firstPiece;
        PixelRect bounds = behind ? screen : CoveringPixels(lo, hi);
        if (clip) bounds = bounds.Intersect(*clip);
        item.bounds = bounds.Intersect(screen);
    }
}

void SpriteItems::ReportTo(ScreenDamage& damage) const {
    for (const Item& item : _items)
        damage.Add(item.identity, item.look, item.bounds, std::span<const PixelRect>(_pieces).subspan(item.firstPiece, item.pieces));
}

void SpriteItems::AddTo(SpriteBatch& batch, const std::optional<PixelRect>& area) const {
    for (const Item& item : _items) {
        if (area && !item.bounds.Meets(*area)) continue;
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            const Quad4& q = _quads[i];
            batch.Quad(q.texture, q.clip, q.v[0], q.v[1], q.v[2], q.v[3]);
        }
    }
}

} // namespace platform::sdl
