// Choosing how much the renderer spends on smoothness.
#include <gtest/gtest.h>

#include "platform/backend/sdl/RenderQuality.h"

using platform::sdl::IsSoftwareRenderer;
using platform::sdl::ParseRenderQuality;
using platform::sdl::RenderQuality;

// Renderer description strings are classified as software or GPU, and quality names are parsed
// into the enum. Both tests feed fixed strings to functions that need no window or graphics
// context.
TEST(SdlRenderQuality, SoftwareRenderersAreToldFromGpus) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false}, // LLVM in the name, still a GPU
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Apple M1", false},
        {"", false},
    };
    // The renderer string is printed on failure, and EXPECT lets the remaining rows run.
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(SdlRenderQuality, NamesParse) {
    // Matching is exact and case-sensitive. An unknown name gives nullopt instead of falling back
    // to Auto, so a caller can tell a mistyped setting from a deliberate "auto".
    EXPECT_EQ(ParseRenderQuality("low"), RenderQuality::Low);
    EXPECT_EQ(ParseRenderQuality("high"), RenderQuality::High);
    EXPECT_EQ(ParseRenderQuality("auto"), RenderQuality::Auto);
    EXPECT_EQ(ParseRenderQuality("High"), std::nullopt);
    EXPECT_EQ(ParseRenderQuality(""), std::nullopt);
}
