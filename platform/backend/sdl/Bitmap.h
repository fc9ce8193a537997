#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

// Pixels on their way to a texture. Rows run bottom to top, as OpenGL reads them.
struct Bitmap {
    enum class Kind {
        Rgba,     // 4 bytes a pixel, straight alpha
        Distance, // 1 byte a pixel: a signed distance field, 128 on the edge, inside above
    };
    Kind kind = Kind::Rgba;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool repeat = false; // the texture wraps (line patterns tile along a line)

    int channels() const { return kind == Kind::Rgba ? 4 : 1; }
};

} // namespace platform::sdl
