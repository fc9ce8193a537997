#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/PixelRect.h"

namespace platform::sdl {

// Which parts of the screen a frame must draw again when the last frame's picture
// is kept: every drawn thing is an item, named by a stable identity, with a
// fingerprint of everything that decides its pixels (its look) and the pixels it
// can touch (its bounds). An item that changed, came or went damages its old and
// new bounds. Outside the damage every pixel is covered by the same items with the
// same looks, drawn in the same order, so drawing the damage alone (scissored, all
// items that meet it, in the usual order) gives the very picture a full redraw
// would: a scissor does not change any pixel it lets through.
//
// Order matters where items overlap (blending, equal depths): unchanged items that
// swapped places count as changed, all but the longest run that kept its order.
class ScreenDamage {
public:
    // This frame's items come in drawing order between Begin and Finish. An identity
    // given more than once names its first, second ... appearance.
    void Begin();
    // `pieces`, when given, cover the item's pixels more closely than its bounds (a
    // long slanted band): they are what its change damages.
    void Add(const void* identity, std::uint64_t look, PixelRect bounds, std::span<const PixelRect> pieces = {});
    // Pixels that changed for a reason of their own (a shadow that moved over them).
    void AddDamage(PixelRect rect);
    // The rectangles to draw again, clipped to `screen`, at most kMaxRects, none when
    // nothing visible changed. `everything` (something that changes all pixels: the
    // camera, the viewport, the light) or no kept picture gives the whole screen.
    // This frame's items become the kept picture's.
    const std::vector<PixelRect>& Finish(PixelRect screen, bool everything);
    // Forgets the kept picture: the next Finish gives the whole screen.
    void Forget() { _previous.clear(); _kept = false; }

    // More rectangles cost a pass over the items each; past this they are merged.
    static constexpr std::size_t kMaxRects = 6;

private:
    struct Key {
        const void* identity;
        std::uint32_t appearance;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.identity) ^ (static_cast<std::size_t>(k.appearance) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Item {
        Key key;
        std::uint64_t look;
        PixelRect bounds;
        std::size_t firstPiece, pieces; // in the frame's _pieces
    };
    void Damage(const PixelRect& rect);
    void Damage(const Item& item, const std::vector<PixelRect>& pieces);
    void KeepOrder();
    void Merge(PixelRect screen);

    std::vector<Item> _previous, _current;
    std::vector<PixelRect> _previousPieces, _currentPieces;
    std::unordered_map<Key, std::size_t, KeyHash> _previousIndex, _currentIndex;
    bool _kept = false;
    std::vector<PixelRect> _damage, _extra;
    // Unchanged items: (current index, previous index), in current order.
    std::vector<std::pair<std::size_t, std::size_t>> _same;
    std::vector<std::size_t> _runEnd, _runLink;
    std::vector<bool> _inRun;
};

} // namespace platform::sdl
