/*
 * Reads two framebuffers back and compares their colours, to show whether a frame drawn in part
 * matches the same frame drawn whole. Reference comes first: it sizes and binds the framebuffer
 * that the caller fills with the full redraw, and Compare then reads that one against the kept
 * picture. Differing frames are counted, but only the first is logged and stored with both
 * pictures.
 */
#include "platform/backend/sdl/RedrawCheck.h"

#include <algorithm>
#include <string>

#include "platform/backend/sdl/Screenshot.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

// A kept picture's rows run top first: turned over, as screenshots and PNGs take them.
std::vector<std::uint8_t> BottomRowFirst(const std::vector<std::uint8_t>& topFirst, glm::ivec2 size) {
    std::vector<std::uint8_t> rows(topFirst.size());
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // Row y lands on row height - 1 - y: with four rows, row 0 goes to row 3 and row 1 to row 2.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(topFirst.data() + static_cast<std::size_t>(y) * stride, stride,
                    rows.data() + static_cast<std::size_t>(size.y - 1 - y) * stride);
    return rows;
}

} // namespace

const KeptFrame* RedrawCheck::Reference(glm::ivec2 size) {
    bool ok = false;
    _reference.Ensure(size, ok);
    if (!ok) return nullptr;
    _reference.Bind();
    return &_reference;
}

void RedrawCheck::Compare(const KeptFrame& kept, std::int64_t frame) {
    const glm::ivec2 size = kept.size();
    kept.BindForReading();
    const std::vector<std::uint8_t> partial = ReadFramebuffer(size);
    _reference.BindForReading();
    const std::vector<std::uint8_t> full = ReadFramebuffer(size);
    ++_checked;

    // Colour only: the window's alpha is never shown (screenshots read it as opaque).
    std::size_t count = 0;
    // Starts inside out, min at the far corner and max at zero, so the first differing pixel sets
    // both ends: a lone one at (3, 5) gives min (3, 5) and max (4, 6).
    PixelRect box{size, glm::ivec2(0)};
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
            if (partial[i] == full[i] && partial[i + 1] == full[i + 1] && partial[i + 2] == full[i + 2]) continue;
            ++count;
            box.min = glm::min(box.min, glm::ivec2(x, y));
            box.max = glm::max(box.max, glm::ivec2(x + 1, y + 1));
        }
    if (count == 0) return;
    // Tests the count before raising it, so a lasting difference neither floods the log nor
    // replaces the first pair of pictures.
    if (_differing++ > 0) return;
    // The box's max lies one past the last differing pixel, hence the - 1 in the text.
    Log::Error("redraw check: frame " + std::to_string(frame) + " drawn in part differs from a full redraw in " +
               std::to_string(count) + " pixels, within x " + std::to_string(box.min.x) + ".." +
               std::to_string(box.max.x - 1) + ", y " + std::to_string(box.min.y) + ".." +
               std::to_string(box.max.y - 1) + " from the top");
    _first = Mismatch{frame, box, count, size, BottomRowFirst(partial, size), BottomRowFirst(full, size)};
}

} // namespace platform::sdl
