#pragma once

#include <glm/glm.hpp>

#include "platform/backend/sdl/Gl.h"

namespace platform::sdl {

// A framebuffer of its own (colour, depth and stencil) that keeps its picture from
// one frame to the next, so that a frame need draw only what changed and then copy
// the whole picture to the window: the window's back buffer holds nothing certain
// after a swap.
//
// The copy must be a plain copy of memory, not a textured draw of the whole window
// (on a software renderer that costs nearly three bare frames). So the colour is
// held as the window holds its own, blue-green-red-alpha, and upside down: OpenGL
// drivers keep a window's rows top first, and a copy that turns rows over is a draw.
// While bound, the clip origin is the upper left, so that drawing comes out upside
// down; window coordinates (scissor rectangles) then count rows from the top.
class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Made or remade at `size`: true when what it holds is new (nothing kept).
    // False in `ok` when the driver cannot make it (then frames draw straight into
    // the window, all of the picture each time).
    bool Ensure(glm::ivec2 size, bool& ok);
    // Binds it for drawing, upside down.
    void Bind() const;
    // The whole picture into `target`, the right way up, and leaves `target` bound
    // with the usual clip origin. The scissor must be off.
    void CopyTo(GLuint target) const;
    // Binds it for glReadPixels (rows top first).
    void BindForReading() const;
    int height() const { return _size.y; }
    glm::ivec2 size() const { return _size; }
    void Release();

private:
    GLuint _framebuffer = 0, _colour = 0, _depthStencil = 0;
    glm::ivec2 _size{0};
    bool _failed = false; // the driver could not: it is not asked again
};

} // namespace platform::sdl
