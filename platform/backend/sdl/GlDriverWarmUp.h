#pragma once

#include <thread>

namespace platform::sdl {

// Loads the OpenGL driver on a thread of its own while SDL connects to the display.
// Loading it (for Mesa, the driver and LLVM: tens of milliseconds) is most of opening
// a window, and SDL does it only once the display answers. The thread opens a
// display-less EGL display (Mesa's surfaceless platform), which loads the same
// driver; the window's own load then finds it in memory. Where that platform is
// missing (no EGL, another vendor's EGL) nothing happens. Finish (or the destructor)
// waits for the thread and lets the display go: call it once the window's context
// holds the driver, so that it stays loaded.
class GlDriverWarmUp {
public:
    GlDriverWarmUp();
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    void Finish();

private:
    std::thread _thread;
    void* _display = nullptr; // EGLDisplay, set by the thread
};

} // namespace platform::sdl
