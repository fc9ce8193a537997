/*
 * Owns an offscreen framebuffer whose picture outlives the frame. A frame calls Ensure, then Bind,
 * draws, and ends with CopyTo, which also puts back the clip origin that Bind changed. Release
 * returns the object to its empty state, and both a change of size and a failed build go through
 * it.
 */
#include "platform/backend/sdl/KeptFrame.h"

namespace platform::sdl {

KeptFrame::~KeptFrame() { Release(); }

void KeptFrame::Release() {
    if (_colour) glDeleteTextures(1, &_colour);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    // The zeroed names let Release run twice and make the next Ensure build again.
    _framebuffer = _colour = _depthStencil = 0;
    _size = glm::ivec2(0);
}

bool KeptFrame::Ensure(glm::ivec2 size, bool& ok) {
    ok = !_failed;
    // A remembered failure still reports new content, so a caller sees that nothing was kept.
    if (_failed) return true;
    if (_framebuffer && size == _size) return false;
    Release();
    // Drawing upside down needs the clip origin (OpenGL 4.5, or its extension).
    ok = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    _failed = !ok;
    if (!ok) return true;
    // The caller's framebuffer is bound again after the build, whether or not that succeeds.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // An unsized format with blue-first data: the driver picks the layout of that data.
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        Release();
        _failed = true;
        return true;
    }
    _size = size;
    return true;
}

void KeptFrame::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The clip origin is state of the context, not of the framebuffer: until CopyTo resets it,
    // drawing to other targets is flipped too.
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

void KeptFrame::BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer); }

void KeptFrame::CopyTo(GLuint target) const {
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Turned over into the window, whose rows run the other way in memory: a straight copy.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, _size.y, _size.x, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace platform::sdl
