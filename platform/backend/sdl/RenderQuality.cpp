/*
 * Turns quality names into values and back, and tells a CPU renderer by looking for known driver
 * names inside its lowercased description.
 */
#include "platform/backend/sdl/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::sdl {

std::optional<RenderQuality> ParseRenderQuality(std::string_view name) {
    if (name == "low") return RenderQuality::Low;
    if (name == "high") return RenderQuality::High;
    if (name == "auto") return RenderQuality::Auto;
    return std::nullopt;
}

const char* RenderQualityName(RenderQuality quality) {
    switch (quality) {
    case RenderQuality::Low: return "low";
    case RenderQuality::High: return "high";
    // Auto leaves the switch for the last return, which also gives a value outside the enum a
    // name.
    case RenderQuality::Auto: break;
    }
    return "auto";
}

bool IsSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "software renderer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

} // namespace platform::sdl
