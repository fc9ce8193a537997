#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/SpriteBatch.h"

namespace platform::sdl {

class ScreenDamage;

// The quads of a sprite pass, gathered as drawn things (a line, a widget's picture,
// the particles), each with the fingerprint of its quads and the pixels they can
// touch, so that a frame can draw again only the things that meet its damage.
class SpriteItems {
public:
    void Clear();
    // The quads added next belong to a new item named `identity`.
    void BeginItem(const void* identity);
    void Quad(const gl::Texture* texture, const std::optional<SpriteBatch::Clip>& clip, const SpriteVertex& a,
              const SpriteVertex& b, const SpriteVertex& c, const SpriteVertex& d);
    // Works out each item's bounds: `toClip` takes quad positions to clip space,
    // `viewport` is the framebuffer's size. After the last quad.
    void Finish(const glm::mat4& toClip, glm::vec2 viewport);
    bool empty() const { return _quads.empty(); }

    void ReportTo(ScreenDamage& damage) const;
    // The quads of the items that meet `area` (all when null) into `batch`, in order.
    void AddTo(SpriteBatch& batch, const std::optional<PixelRect>& area) const;

private:
    struct Quad4 {
        const gl::Texture* texture;
        std::optional<SpriteBatch::Clip> clip;
        SpriteVertex v[4];
    };
    struct Item {
        const void* identity;
        std::size_t first, count; // in _quads
        std::uint64_t look;
        PixelRect bounds;
        std::size_t firstPiece = 0, pieces = 0; // in _pieces; none: the bounds
    };
    // Rectangles that cover a slanted quad (corners on screen, in order round it)
    // more closely than its bounds: strips across its length.
    void AddPieces(const glm::vec2 (&corners)[4]);
    std::vector<Quad4> _quads;
    std::vector<Item> _items;
    std::vector<PixelRect> _pieces;
};

} // namespace platform::sdl
