// A turned widget is drawn turned: the window's pixels, read back from its screenshot.
//
// The drawing runs in a child process under xvfb-run (this same test binary, filtered
// to UiTurnedChild), so the rest of the tests never see a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/ChildTest.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kChildPng = "TIDYROOM_UI_TURNED_TEST_PNG"; // set for the child: where to write
constexpr int kWidth = 270, kHeight = 480;                        // the canvas is drawn at a quarter size
const glm::vec3 kBackground{0.1f, 0.1f, 0.3f};
const glm::vec3 kBar{1.0f, 0.8f, 0.1f};

// A bar 200 x 20 pixels across the middle of the screen, turned 45 degrees about its centre.
void BuildScene(Scene& scene) {
    auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = glm::vec4(kBackground, 1.0f);
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = scene.CreateGameObject("Bar", &canvas->transform());
    bar->AddComponent<RectTransform>()->sizeDelta = {800, 80};
    bar->AddComponent<Image>()->color = glm::vec4(kBar, 1.0f);
    bar->transform().SetLocalEulerAngles({0, 0, 45});
}

void DrawTheSceneAndWriteItsScreenshot() {
    Scene scene;
    BuildScene(scene);
    SdlBackend::Settings settings;
    settings.windowSize = {kWidth, kHeight};
    settings.frames = 3;
    settings.screenshot = std::getenv(kChildPng);
    SdlBackend backend(settings);
    ASSERT_EQ(backend.Run(scene), 0) << backend.error();
}

[[maybe_unused]] const bool kChild = testsupport::RegisterChildTest(kChildPng, "UiTurnedChild", "DrawsTheTurnedBar", __FILE__, __LINE__,
                                                                    &DrawTheSceneAndWriteItsScreenshot);

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(0.03f))); }

} // namespace

// In the window suite: its GL driver allocations are not counted as leaks by sanitizer runs.
TEST(SdlWindow, ATurnedImageIsDrawnAlongItsTurn) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-ui-turned-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "frame.png";
    const testsupport::ChildRun child = testsupport::RunChildOnVirtualDisplay(kChildPng, png.string(), "UiTurnedChild", dir);
    ASSERT_TRUE(child.Passed()) << child.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    auto at = [&](int dx, int dy) { // pixels from the screen's centre, y up
        const int x = kWidth / 2 + dx, y = kHeight - 1 - (kHeight / 2 + dy);
        const unsigned char* p = &data[(y * width + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    struct Probe {
        int dx, dy;
        bool bar;
        const char* where;
    };
    const Probe probes[] = {
        {0, 0, true, "the centre"},
        {60, 60, true, "up the diagonal"},
        {-60, -60, true, "down the diagonal"},
        {-60, 60, false, "across the diagonal"},
        {80, 0, false, "where the bar would lie unturned"},
        {-80, 0, false, "where the bar would lie unturned, left"},
    };
    for (const Probe& p : probes) {
        const glm::vec3 c = at(p.dx, p.dy);
        EXPECT_TRUE(Near(c, p.bar ? kBar : kBackground)) << p.where << ": " << c.r << ", " << c.g << ", " << c.b;
    }
    stbi_image_free(data);
    fs::remove_all(dir);
}
