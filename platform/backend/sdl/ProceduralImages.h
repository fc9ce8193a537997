#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::sdl {

// A picture made in code. Rows run bottom to top, as OpenGL reads them.
struct Image {
    enum class Kind {
        Rgba,     // 4 bytes a pixel, straight alpha
        Distance, // 1 byte a pixel: a signed distance field, 128 on the edge, inside above
    };
    Kind kind = Kind::Rgba;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool repeat = false; // tiles along a line

    int channels() const { return kind == Kind::Rgba ? 4 : 1; }
};

// The procedural texture of a name, or nothing for a name it does not know:
//   particles   "smoke", "soft", "emoji-sad", "emoji-smile", "emoji-thinking", "emoji-party";
//   lines       "arrow" (chevrons pointing along the line), "dash", "dots" (these tile);
//   icons       "icon-home", "icon-gear" (also "icon-settings"), "icon-restart", "icon-play",
//               "icon-next", "icon-back", "icon-close", "icon-check", "icon-sound-on",
//               "icon-sound-off", "icon-lock", "icon-star", "icon-hand", "icon-menu"
//               (distance fields, tinted by the widget's colour, sharp at any size);
//   anything    "white".
// The widget shapes "rect", "rounded" and "circle" are drawn by the shader, not here.
std::optional<Image> MakeProceduralImage(std::string_view name);

// Every name MakeProceduralImage knows.
const std::vector<std::string_view>& ProceduralImageNames();

} // namespace platform::sdl
