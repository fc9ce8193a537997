#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform::sdl {

// The framebuffer's pixels (RGBA, rows bottom to top, alpha forced opaque: the
// screen has no see-through parts).
std::vector<std::uint8_t> ReadFramebuffer(glm::ivec2 size);

// Writes RGBA pixels whose rows run bottom to top as a PNG (top row first, as
// viewers expect). False with a message when the file cannot be written.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error);

} // namespace platform::sdl
