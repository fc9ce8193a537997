#pragma once

#include <optional>
#include <string_view>

namespace platform::sdl {

// What the renderer spends on smoothness. High: 4x multisampling and soft shadows
// of nine taps from a 2048 map. Low, for OpenGL drawn on the CPU where every sample
// costs: no multisampling and one filtered tap from a 1024 map, which look alike at
// phone size. Auto picks low on a software renderer, else high.
enum class RenderQuality { Low, High, Auto };

// "low", "high", "auto"; nothing for anything else.
std::optional<RenderQuality> ParseRenderQuality(std::string_view name);
const char* RenderQualityName(RenderQuality quality);

// True for a GL_RENDERER string of a driver that rasterises on the CPU (Mesa's
// llvmpipe, softpipe and swrast, Windows' GDI Generic, Apple's software renderer).
bool IsSoftwareRenderer(std::string_view renderer);

} // namespace platform::sdl
