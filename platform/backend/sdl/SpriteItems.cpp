#include "platform/backend/sdl/SpriteItems.h"

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/ScreenDamage.h"

namespace platform::sdl {

void SpriteItems::Clear() {
    _quads.clear();
    _items.clear();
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
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            const Quad4& q = _quads[i];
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
                lo = glm::min(lo, pixel);
                hi = glm::max(hi, pixel);
            }
        }
        item.look = look.value();
        PixelRect bounds = behind ? screen : CoveringPixels(lo, hi);
        if (clip) bounds = bounds.Intersect(*clip);
        item.bounds = bounds.Intersect(screen);
    }
}

void SpriteItems::ReportTo(ScreenDamage& damage) const {
    for (const Item& item : _items) damage.Add(item.identity, item.look, item.bounds);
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
