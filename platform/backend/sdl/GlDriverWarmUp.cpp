/*
 * The constructor starts a worker that probes for surfaceless EGL and opens a display; Finish
 * joins the worker and closes that display. The join is what makes _display safe to read without a
 * lock.
 */
#include "platform/backend/sdl/GlDriverWarmUp.h"

#include <epoxy/egl.h>

namespace platform::sdl {

GlDriverWarmUp::GlDriverWarmUp() {
    _thread = std::thread([this] {
        // Every check before the first call: libepoxy aborts on a function nothing provides.
        if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
            !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            return;
        EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) return;
        if (eglInitialize(display, nullptr, nullptr)) _display = display;
    });
}

GlDriverWarmUp::~GlDriverWarmUp() { Finish(); }

void GlDriverWarmUp::Finish() {
    // A second call finds no thread and a null display, so the destructor may follow an explicit
    // Finish.
    if (_thread.joinable()) _thread.join();
    if (_display) eglTerminate(static_cast<EGLDisplay>(_display));
    _display = nullptr;
}

} // namespace platform::sdl
