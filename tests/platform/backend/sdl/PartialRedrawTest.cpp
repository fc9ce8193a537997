// In low quality a frame draws again only where something changed, over the picture
// it kept: the result must be the very picture a full redraw gives, bit for bit,
// whatever changed. SDL's offscreen driver, named on purpose, gives a real OpenGL
// window without a display. The tests belong to the window suite, whose GL driver
// allocations sanitizer runs do not count as leaks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/Window.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/ChildTest.h"
#include "support/OffscreenDriver.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kSize{180, 320};
constexpr float kFrame = 1.0f / 60.0f;

MeshRenderer* AddMesh(Scene& scene, const char* name, const char* mesh, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().localPosition = at;
    o->transform().localScale = size;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials.emplace_back().color = colour;
    return r;
}

// A lit room seen from above at a slant: a floor that catches shadows, a box that
// casts one, a see-through box that casts none, an outlined ball, a line, and an
// interface of two canvases whose pictures overlap, with a caption.
void BuildScene(Scene& scene) {
    GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->transform().localPosition = {0, 5, -6};
    eye->transform().SetLocalEulerAngles({38, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = false;
    camera->backgroundColor = {0.3f, 0.5f, 0.6f, 1};
    AddMesh(scene, "Floor", "plane", {0, 0, 0}, {8, 1, 8}, {0.8f, 0.75f, 0.7f, 1});
    AddMesh(scene, "Box", "box", {-1, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.2f, 0.1f, 1});
    AddMesh(scene, "Glass", "box", {0.6f, 0.7f, -0.4f}, {1, 1.4f, 0.6f}, {0.2f, 0.4f, 0.9f, 0.5f})->castShadows = false;
    MeshRenderer* ball = AddMesh(scene, "Ball", "sphere", {1.5f, 0.5f, -1.5f}, {1, 1, 1}, {0.3f, 0.8f, 0.3f, 1});
    auto* outline = ball->gameObject().AddComponent<Outline>();
    outline->front.lineColor = {1, 1, 0, 1};
    outline->back.lineColor = {0, 0, 1, 1};
    auto* line = scene.CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-2.5f, 0.05f, -2}, {2.5f, 0.05f, -2.5f}};
    line->material.color = {1, 1, 1, 0.8f};

    GameObject* back = uitest::AddCanvas(scene, "Back", 0);
    uitest::AddWidget(scene, "Panel", *back, {.position = {-20, -100}, .size = {120, 60}})
        ->AddComponent<Image>()->color = {1, 0.5f, 0, 0.7f};
    GameObject* front = uitest::AddCanvas(scene, "Front", 1);
    uitest::AddWidget(scene, "Badge", *front, {.position = {20, -80}, .size = {60, 60}})
        ->AddComponent<Image>()->color = {0.5f, 0, 1, 0.7f};
    uitest::AddWidget(scene, "Caption", *front, {.position = {0, 120}, .size = {160, 40}})
        ->AddComponent<Text>()->text = "Tidy";
}

template <typename T>
T& The(Scene& scene, const char* name) {
    return *scene.Find(name)->GetComponent<T>();
}

std::vector<std::uint8_t> Picture(sdl::SceneRenderer& renderer) {
    renderer.Draw();
    return sdl::ReadFramebuffer(kSize);
}

// Pixels that differ, and where the first one is.
std::string Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
            if (count++ == 0) first = i / 4;
        }
    if (count == 0) return "";
    return std::to_string(count) + " pixels, the first at x " + std::to_string(first % kSize.x) + ", y " +
           std::to_string(first / kSize.x) + " from the bottom";
}

} // namespace

TEST(SdlWindow, ALowQualityFrameDrawsOnlyWhatChangedAndShowsWhatAFullRedrawShows) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"a mesh moves, and its shadow with it", [](Scene& s) { s.Find("Box")->transform().localPosition.x += 0.4f; }},
        {"a mesh turns", [](Scene& s) { s.Find("Box")->transform().SetLocalEulerAngles({0, 30, 0}); }},
        {"a material's colour", [](Scene& s) { The<MeshRenderer>(s, "Box").materials[0].color = {0.1f, 0.9f, 0.2f, 1}; }},
        {"a mesh turns see-through", [](Scene& s) { The<MeshRenderer>(s, "Box").materials[0].color.a = 0.4f; }},
        {"a see-through mesh moves behind another",
         [](Scene& s) { s.Find("Glass")->transform().localPosition = {-1, 0.7f, 0.8f}; }},
        {"a mesh comes", [](Scene& s) {
             AddMesh(s, "New", "cylinder", {0.2f, 0.5f, -2}, {0.6f, 1, 0.6f}, {1, 1, 1, 1})->castShadows = false;
         }},
        {"a mesh goes", [](Scene& s) { s.Find("Glass")->SetActive(false); }},
        {"a shadow caster goes", [](Scene& s) { s.Find("Box")->SetActive(false); }},
        {"an outline's colour", [](Scene& s) { The<Outline>(s, "Ball").front.lineColor = {1, 0, 1, 1}; }},
        {"an outline goes", [](Scene& s) { The<Outline>(s, "Ball").SetEnabled(false); }},
        {"an outlined mesh moves", [](Scene& s) { s.Find("Ball")->transform().localPosition.z += 0.5f; }},
        {"a line bends", [](Scene& s) { The<LineRenderer>(s, "Line").positions[1] = {1, 0.05f, 1}; }},
        {"particles come", [](Scene& s) {
             GameObject* o = s.CreateGameObject("Puff");
             o->transform().localPosition = {0, 1, -1};
             auto* effect = o->AddComponent<ParticleEffect>();
             effect->burst = 5;
             effect->startSize = 0.6f;
         }},
        {"a widget moves", [](Scene& s) { The<RectTransform>(s, "Panel").anchoredPosition.x += 30; }},
        {"a widget's colour", [](Scene& s) { The<Image>(s, "Badge").color = {0, 1, 0, 0.5f}; }},
        {"overlapping widgets swap their order", [](Scene& s) {
             The<Canvas>(s, "Back").sortingOrder = 2;
         }},
        {"a text, with new glyphs", [](Scene& s) { The<Text>(s, "Caption").text = "Room!"; }},
        {"the camera moves", [](Scene& s) { s.Find("Main Camera")->transform().localPosition.x += 0.3f; }},
        {"the background", [](Scene& s) { The<Camera>(s, "Main Camera").backgroundColor = {1, 1, 1, 1}; }},
    };

    const OffscreenDriver offscreen;
    sdl::Window::Options options;
    options.size = kSize;
    options.vsync = sdl::Window::Vsync::Off;
    options.quality = sdl::RenderQuality::Low;
    std::string error;
    std::unique_ptr<sdl::Window> window = sdl::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->drawableSize(), kSize);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        BuildScene(scene);
        scene.input.SetScreenSize(glm::vec2(kSize));
        sdl::SceneRenderer renderer(scene, std::string(TIDYROOM_CONTENT_DIR) + "/images");
        ASSERT_TRUE(renderer.Init(error)) << error;
        renderer.SetViewport(kSize);
        renderer.SetQuality(false);
        std::vector<std::uint8_t> before;
        for (int frame = 0; frame < 3; ++frame) {
            scene.Tick(kFrame);
            // The window's picture is not kept: wipe it, as a swap may.
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            before = Picture(renderer);
        }
        c.change(scene);
        std::vector<std::uint8_t> partial;
        for (int frame = 0; frame < 3; ++frame) { // particles take a few frames to grow
            scene.Tick(kFrame);
            glClear(GL_COLOR_BUFFER_BIT);
            partial = Picture(renderer);
        }
        renderer.SetQuality(false); // forgets the kept picture
        const std::vector<std::uint8_t> full = Picture(renderer);
        EXPECT_NE(Differences(before, full), "") << "the change shows";
        EXPECT_EQ(Differences(partial, full), "");
    }
}

// The game's first level played through in a window in low quality, with every frame
// drawn in part checked against a full redraw (TIDYROOM_CHECK_REDRAW): the guide's
// arrow, the drags, the overlays, the camera and the win all damage the picture.
TEST(SdlWindow, PlayingLevelOneInLowQualityEveryPartialFrameShowsWhatAFullRedrawShows) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-redraw-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "out.txt";
    const std::string command = "xvfb-run -a -s '-screen 0 800x1200x24' env TIDYROOM_CHECK_REDRAW=1 " +
                                std::string(TIDYROOM_BINARY) + " --store " + (dir / "store.sqlite").string() +
                                " --quality low --window 270x480 --script " + TIDYROOM_CONTENT_DIR +
                                "/../scripts/play-through/level1.txt --screenshot-dir " + dir.string() + " > " +
                                out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = testsupport::ReadFile(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::smatch checked;
    ASSERT_TRUE(std::regex_search(output, checked, std::regex("redraw check: ([0-9]+) frames drawn in part, each as")))
        << output;
    EXPECT_GT(std::stoi(checked[1]), 20) << "the level is played in frames drawn in part";
    fs::remove_all(dir);
}
