#pragma once

#include <string>
#include <string_view>

#include "platform/backend/sdl/Font.h"

namespace platform {
class Scene;
}

namespace platform::sdl {

// The interface font read, and the glyphs of the texts a scene shows baked, before
// the renderer needs them. It needs no OpenGL, so it can be done on another thread
// while the window opens; the renderer then takes the font over (GpuResources::Init).
// Glyphs of texts that appear later are still baked on their first layout.
struct PreparedFont {
    Font font;
    std::string warning; // for the renderer to log; empty when every face was read

    // Reads the display face and its fallback (Font::kDisplayPath, kDefaultPath).
    void Load();
    // Bakes the glyphs of every enabled text on an active object of `scene`.
    void BakeTextsOf(const Scene& scene);
};

} // namespace platform::sdl
