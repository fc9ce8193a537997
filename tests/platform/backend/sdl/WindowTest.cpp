// The window backend for real: a small scene drawn by the OpenGL renderer in a
// window on a virtual display (Xvfb), checked through its screenshot.
//
// The drawing runs in a child process started under xvfb-run (this same test
// binary, filtered to SdlWindowChild), so the rest of the tests never see a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kChildPng = "TIDYROOM_WINDOW_TEST_PNG"; // set for the child: where to write
constexpr int kWidth = 270, kHeight = 480;

const glm::vec4 kBackground{0.15f, 0.45f, 0.3f, 1.0f};
const glm::vec4 kBoxRed{0.9f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kPanelBlue{0.1f, 0.2f, 0.9f, 1.0f};

Material Coloured(glm::vec4 colour) {
    Material m;
    m.color = colour;
    return m;
}

GameObject* Mesh(Scene& scene, const char* name, const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().localPosition = position;
    o->transform().localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials.push_back(Coloured(colour));
    return o;
}

RectTransform* Widget(Scene& scene, const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// A room-like view: a red box in the middle of the screen, a sphere with an outline,
// a scrolling arrow line, smoke and an emoji, and a blue panel with a caption and an
// icon along the bottom of the interface.
void BuildScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->transform().localPosition = {0, 5, -5};
    cameraObject->transform().SetLocalEulerAngles({45, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.0f;
    camera->backgroundColor = kBackground;

    Mesh(scene, "Floor", "plane", {0, -0.6f, 0}, {5, 1, 5}, {0.85f, 0.75f, 0.6f, 1});
    Mesh(scene, "Box", "box", {0, 0, 0}, {1.2f, 1.2f, 1.2f}, kBoxRed);
    Mesh(scene, "Pillar", "cylinder", {1.6f, 0, 1}, {0.6f, 1.2f, 0.6f}, {0.3f, 0.5f, 0.9f, 1});
    Mesh(scene, "Cone", "cone", {-1.6f, 0, 1.2f}, {0.7f, 1.0f, 0.7f}, {0.9f, 0.8f, 0.2f, 1});
    GameObject* ball = Mesh(scene, "Ball", "sphere", {-1.5f, 0, -1}, {0.9f, 0.9f, 0.9f}, {0.2f, 0.3f, 0.8f, 1});
    auto* outline = ball->AddComponent<Outline>();
    outline->front.lineColor = {255, 255, 0, 1}; // above 1: clamped to yellow
    outline->front.fillPass.SetColor("_PublicColor", {255, 255, 255, 0.7f});
    Mesh(scene, "Kid", "capsule", {1.4f, 0, -1.3f}, {0.5f, 1.1f, 0.5f}, {0.55f, 0.62f, 0.85f, 1});

    GameObject* lineObject = scene.CreateGameObject("Arrow");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->positions = {{-2, -0.5f, -2}, {0, -0.5f, -1.6f}, {2, -0.5f, -2}};
    line->startWidth = line->endWidth = 0.25f;
    line->material.color = {1, 1, 1, 1};
    line->material.mainTexture = "arrow";
    line->material.mainTextureOffset = {0.3f, 0};

    GameObject* smoke = scene.CreateGameObject("Smoke");
    smoke->transform().localPosition = {1.6f, 1.0f, 1};
    auto* puff = smoke->AddComponent<ParticleEffect>();
    puff->burst = 12;
    puff->rateOverTime = 0;
    puff->startSpeed = 1.5f;
    puff->startLifetime = 2.0f;
    puff->startSize = 0.8f;
    puff->texture = "smoke";
    GameObject* emoji = scene.CreateGameObject("Emoji");
    emoji->transform().localPosition = {1.4f, 1.2f, -1.3f};
    auto* face = emoji->AddComponent<ParticleEffect>();
    face->burst = 1;
    face->rateOverTime = 0;
    face->startSpeed = 0;
    face->looping = true;
    face->texture = "emoji-smile";

    GameObject* sprites = scene.CreateGameObject("Sprites");
    auto* gear = sprites->AddComponent<Sprite>();
    gear->shape = "icon-gear";

    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* panel = Widget(scene, "Panel", *canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 240});
    panel->gameObject().AddComponent<Image>()->color = kPanelBlue;
    RectTransform* caption = Widget(scene, "Caption", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = caption->gameObject().AddComponent<Text>();
    text->text = "Tidy Room";
    text->fontSize = 90;
    RectTransform* icon = Widget(scene, "Settings", *canvas, {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {160, 160});
    icon->gameObject().AddComponent<Image>()->sprite = gear;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows top to bottom

    glm::vec3 At(int x, int yFromBottom) const {
        const int y = height - 1 - yFromBottom;
        const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Png Load(const fs::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
    if (data) {
        png.rgb.assign(data, data + png.width * png.height * 3);
        stbi_image_free(data);
    }
    return png;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.02f) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance))); }

} // namespace

TEST(SdlWindowChild, DrawsTheSceneAndWritesItsScreenshot) {
    const char* png = std::getenv(kChildPng);
    if (!png) GTEST_SKIP() << "runs inside SdlWindow's virtual display";
    // The child's log goes to its output, which the parent shows when it fails.
    const int sink = Log::AddSink([](LogLevel, std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    Scene scene;
    BuildScene(scene);
    SdlBackend::Settings settings;
    settings.windowSize = {kWidth, kHeight};
    settings.frames = 20;
    settings.screenshot = png;
    SdlBackend backend(settings);
    ASSERT_EQ(backend.Run(scene), 0) << backend.error();
    EXPECT_EQ(backend.framesRun(), 20);
    EXPECT_EQ(scene.input.screenSize(), glm::vec2(kWidth, kHeight)); // Xvfb has no high-DPI scale
    Log::RemoveSink(sink);
}

TEST(SdlWindow, DrawsATinySceneOnAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "frame.png", log = dir / "child.txt";
    const std::string command = "xvfb-run -a -s '-screen 0 800x1200x24' env " + std::string(kChildPng) + "=" + png.string() +
                                " /proc/" + std::to_string(::getpid()) + "/exe --gtest_filter=SdlWindowChild.* > " +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(log);

    const Png shot = Load(png);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // The camera's background shows in a corner the room does not reach.
    EXPECT_TRUE(Near(shot.At(2, kHeight / 2 + 150), glm::vec3(kBackground))) << "left edge above the floor";
    // The box sits where the camera looks: the middle of the screen, lit red.
    const glm::vec3 middle = shot.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 0.4f);
    EXPECT_LT(middle.g, 0.5f * middle.r);
    EXPECT_LT(middle.b, 0.5f * middle.r);
    // The interface panel along the bottom, unlit, in its own colour; y is up.
    EXPECT_TRUE(Near(shot.At(6, 4), glm::vec3(kPanelBlue))) << "bottom-left corner of the panel";
    EXPECT_FALSE(Near(shot.At(6, kHeight - 4), glm::vec3(kPanelBlue))) << "the top is not the panel";
    // The caption draws light letters over the panel's middle.
    int light = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 10; y < 50; ++y) light += shot.At(x, y).b > 0.95f && shot.At(x, y).r > 0.9f;
    EXPECT_GT(light, 40) << "caption pixels";
    fs::remove_all(dir);
}

TEST(SdlWindow, WithoutADisplayTheRunFailsWithAOneLineHint) {
    // No X server, no Wayland: SDL must fail to open video, and say so in one line.
    struct Env {
        std::string name;
        std::optional<std::string> saved;
        Env(std::string n, const char* value) : name(std::move(n)) {
            if (const char* old = std::getenv(name.c_str())) saved = old;
            if (value) ::setenv(name.c_str(), value, 1);
            else ::unsetenv(name.c_str());
        }
        ~Env() {
            if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    };
    Env display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
    Scene scene;
    SdlBackend backend(SdlBackend::Settings{});
    EXPECT_EQ(backend.Run(scene), 1);
    EXPECT_NE(backend.error().find("no display"), std::string::npos) << backend.error();
    EXPECT_NE(backend.error().find("run with --headless"), std::string::npos) << backend.error();
    EXPECT_EQ(backend.error().find('\n'), std::string::npos);
    EXPECT_EQ(scene.time.frameCount, 0);
}
