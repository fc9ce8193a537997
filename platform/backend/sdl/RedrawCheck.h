#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/KeptFrame.h"
#include "platform/backend/sdl/PixelRect.h"

namespace platform::sdl {

// A debugging aid for low quality's partial frames: each one is drawn again in full
// into a framebuffer of its own and the two pictures are compared, pixel for pixel.
// A damage rectangle that missed a change shows up as a stale picture here, on the
// frame it happens, rather than to a player. It doubles the drawing and reads both
// pictures back, so it exists only while asked for.
class RedrawCheck {
public:
    struct Mismatch {
        std::int64_t frame = 0;
        PixelRect box; // of the differing pixels, rows counted from the top
        std::size_t count = 0;
        glm::ivec2 size{0};
        std::vector<std::uint8_t> partial, full; // RGBA, bottom row first (as WritePng takes them)
    };

    // The framebuffer the full redraw goes into, made at `size` and bound as the kept
    // picture is (upside down); null when the driver cannot make it.
    const KeptFrame* Reference(glm::ivec2 size);
    // Compares `kept` (this frame drawn in part) with the reference (drawn in full).
    // The first mismatch is logged as an error and kept with both pictures.
    void Compare(const KeptFrame& kept, std::int64_t frame);

    std::size_t framesChecked() const { return _checked; }
    std::size_t framesDiffering() const { return _differing; }
    const std::optional<Mismatch>& first() const { return _first; }

private:
    KeptFrame _reference;
    std::size_t _checked = 0, _differing = 0;
    std::optional<Mismatch> _first;
};

} // namespace platform::sdl
