/*
 * Reads the drawn picture back from OpenGL and encodes it as a PNG; the pixels keep OpenGL's
 * bottom-up row order in memory, and the encoder turns them over.
 */
#include "platform/backend/sdl/Screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform::sdl {

std::vector<std::uint8_t> ReadFramebuffer(glm::ivec2 size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Rows without padding, as the buffer is sized; a wider alignment left set elsewhere could
    // write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error) {
    const int stride = size.x * 4;
    // The buffer may be larger than the picture but not smaller: 2 x 2 pixels need 16 bytes.
    if (size.x <= 0 || size.y <= 0 || rgbaBottomUp.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.y)) {
        error = "no picture to write to " + path;
        return false;
    }
    stbi_flip_vertically_on_write(1); // the rows run bottom to top
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgbaBottomUp.data(), stride)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace platform::sdl
