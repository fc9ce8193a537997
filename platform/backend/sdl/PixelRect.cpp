/*
 * Combines a draw's own limit with the frame's and hands OpenGL the result as its scissor.
 */
#include "platform/backend/sdl/PixelRect.h"

#include <epoxy/gl.h>

namespace platform::sdl {

bool ScissorTo(const std::optional<PixelRect>& rect, const DrawingArea& area) {
    const std::optional<PixelRect>& limit = area.rect;
    if (!rect && !limit) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const PixelRect r = rect && limit ? rect->Intersect(*limit) : rect ? *rect : *limit;
    if (r.empty()) return false;
    // Upside down, rows count from the other edge.
    const int y = area.upsideDownHeight > 0 ? area.upsideDownHeight - r.max.y : r.min.y;
    glEnable(GL_SCISSOR_TEST);
    // With upsideDownHeight 600, rows 100 to 150 give y = 600 - 150 = 450 and a height of 50.
    glScissor(r.min.x, y, r.size().x, r.size().y);
    return true;
}

} // namespace platform::sdl
