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
#include "support/ChildTest.h"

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

// A room-like view: a red box in the middle of the screen, a ball with an outline
// and a ball behind the box that shows through it, a scrolling arrow line, smoke and
// an emoji, and a blue panel with a caption and an icon along the bottom of the
// interface.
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
    // Hidden behind the box: its back parameters show it through.
    GameObject* hidden = Mesh(scene, "Hidden", "sphere", {0, 0, 1.1f}, {0.7f, 0.7f, 0.7f}, {0.2f, 0.8f, 0.2f, 1});
    auto* xray = hidden->AddComponent<Outline>();
    xray->back.lineColor = {1, 0, 1, 1};
    xray->back.fillPass.SetColor("_PublicColor", {0, 1, 1, 0.6f});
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

// No X server and no Wayland while it lives: SDL can only fail to open video.
// No display to talk to; `driver` is SDL_VIDEODRIVER (null: unset, SDL picks).
class NoDisplay {
public:
    explicit NoDisplay(const char* driver = "x11")
        : _display("DISPLAY", nullptr), _wayland("WAYLAND_DISPLAY", nullptr), _driver("SDL_VIDEODRIVER", driver) {}

private:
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
        Env(const Env&) = delete;
        Env& operator=(const Env&) = delete;
    };
    Env _display, _wayland, _driver;
};

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.02f) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance))); }

} // namespace

namespace {

// Runs inside SdlWindow's virtual display.
void DrawTheSceneAndWriteItsScreenshot() {
    const char* png = std::getenv(kChildPng);
    // The child's log goes to its output, which the parent shows when it fails.
    const int sink = Log::AddSink([](LogLevel, std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    Scene scene;
    BuildScene(scene);
    std::string error;
    const auto script = InputScript::Parse("wait 0.05\nkey F12\n", "window-test", error); // the developer's screenshot key
    ASSERT_TRUE(script) << error;
    SdlBackend::Settings settings;
    settings.windowSize = {kWidth, kHeight};
    settings.frames = 8;
    settings.screenshot = png;
    settings.script = &*script;
    settings.contentDir = TIDYROOM_CONTENT_DIR; // the pictures: smoke, emoji, arrow, gear
    SdlBackend backend(settings);
    ASSERT_EQ(backend.Run(scene), 0) << backend.error();
    EXPECT_EQ(backend.framesRun(), 8);
    EXPECT_EQ(scene.input.screenSize(), glm::vec2(kWidth, kHeight)); // Xvfb has no high-DPI scale
    Log::RemoveSink(sink);
}

[[maybe_unused]] const bool kWindowChild = testsupport::RegisterChildTest(kChildPng, "SdlWindowChild", "DrawsTheSceneAndWritesItsScreenshot",
                                                         __FILE__, __LINE__, &DrawTheSceneAndWriteItsScreenshot);

} // namespace

TEST(SdlWindow, DrawsATinySceneOnAVirtualDisplay) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "frame.png";
    const testsupport::ChildRun child = testsupport::RunChildOnVirtualDisplay(kChildPng, png.string(), "SdlWindowChild", dir);
    ASSERT_TRUE(child.Passed()) << child.output;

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
    // Where the scene's objects land on screen, from the camera component itself.
    Scene layout;
    BuildScene(layout);
    layout.input.SetScreenSize({kWidth, kHeight});
    const Camera& camera = *Camera::Main(layout);
    auto screenOf = [&](glm::vec3 world) { return glm::ivec2(glm::vec2(camera.WorldToScreenPoint(world))); };
    // The outlined ball: the white fill over its blue, a yellow line around it.
    const glm::ivec2 ball = screenOf({-1.5f, 0, -1});
    EXPECT_GT(shot.At(ball.x, ball.y).r, 0.6f) << "the fill lightens the ball";
    const float radius = 0.45f * kHeight / (2.0f * camera.orthographicSize);
    int yellow = 0;
    for (int y = ball.y - 50; y <= ball.y + 50; ++y)
        for (int x = std::max(0, ball.x - 50); x <= ball.x + 50; ++x) {
            const float d = glm::distance(glm::vec2(x, y), glm::vec2(ball));
            const glm::vec3 c = shot.At(x, y);
            yellow += d > radius - 2 && d < radius + 6 && c.r > 0.8f && c.g > 0.8f && c.b < 0.35f;
        }
    EXPECT_GT(yellow, 60) << "line pixels around the ball";
    // The hidden ball tints the box where it lies behind it.
    const glm::vec3 behind = shot.At(screenOf({0, -0.15f, 1.1f}).x, screenOf({0, -0.15f, 1.1f}).y);
    EXPECT_GT(behind.b, behind.r) << "cyan over red";

    // F12 in the middle of the run kept a frame of the whole window too.
    const Png screen = Load(dir / "Screen.png");
    EXPECT_EQ(screen.width, kWidth);
    EXPECT_EQ(screen.height, kHeight);
    EXPECT_NE(child.output.find("screenshot: Screen.png"), std::string::npos);
    fs::remove_all(dir);
}

namespace {

// Runs the game in a window on a virtual display for `frames` frames, `environment`
// before its command, and checks that its last frame shows a room.
void ExpectTheGameShowsARoom(const std::string& name, const std::string& environment, int frames) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "last.png", out = dir / "out.txt";
    const std::string command = environment + " xvfb-run -a -s '-screen 0 800x1200x24' " + std::string(TIDYROOM_BINARY) +
                                " --store :memory: --window 270x480 --frames " + std::to_string(frames) +
                                " --screenshot " + png.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = testsupport::ReadFile(out);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const Png shot = Load(png);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) differing += !Near(shot.At(x, y), shot.At(0, 0), 0.05f);
    EXPECT_GT(differing, 100) << "a room, not a flat colour";
    fs::remove_all(dir);
}

} // namespace

// The game itself in the window, as a player starts it.
TEST(SdlWindow, TheGameRunsInAWindowAndLeavesItsLastFrame) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    ExpectTheGameShowsARoom("game-window", "", 30);
}

// A display whose driver offers no EGL (here: glvnd told of no EGL vendor) still gets
// the game's window, through GLX: the driver's warm-up, which goes through EGL, finds
// nothing to load and stays out of the way.
TEST(SdlWindow, WithoutEglTheGameOpensItsWindowThroughGlx) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path none = fs::temp_directory_path() / ("tidyroom-no-egl-" + std::to_string(::getpid()) + ".json");
    ExpectTheGameShowsARoom("game-glx", "__EGL_VENDOR_LIBRARY_FILENAMES=" + none.string(), 10);
}

// The whole game in a window on a virtual display: one rubbish item dragged into the
// basket, then the last frame and the state at exit.
TEST(SdlWindow, ADraggedRubbishItemLeavesTheRoomOnScreenAndInTheDump) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-game-drag-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "last.png", dump = dir / "dump.json", out = dir / "out.txt", script = dir / "drag.txt";
    std::ofstream(script) << "wait 0.5\ndrag \"Trash 3\" Basket\nwait 1\n"; // the guide's first piece
    const std::string command = "xvfb-run -a -s '-screen 0 800x1200x24' " + std::string(TIDYROOM_BINARY) +
                                " --store :memory: --window 270x480 --script " + script.string() + " --screenshot " +
                                png.string() + " --dump " + dump.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::ReadFile(out);

    const Png shot = Load(png);
    ASSERT_EQ(shot.width, 270);
    ASSERT_EQ(shot.height, 480);
    const glm::vec3 background(0.96f, 0.87f, 0.76f); // "Level 1"
    int differing = 0, backgroundPixels = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            differing += !Near(shot.At(x, y), shot.At(0, 0), 0.05f);
            backgroundPixels += Near(shot.At(x, y), background, 0.02f);
        }
    EXPECT_GT(differing, 500) << "a room, not a flat colour";
    EXPECT_GT(backgroundPixels, 100) << "the level's background colour";

    int rubbish = 0;
    const std::string state = testsupport::ReadFile(dump);
    for (const char* name : {"\"Level 1/Trash 1\"", "\"Level 1/Trash 2\"", "\"Level 1/Trash 3\""})
        rubbish += state.find(name) != std::string::npos;
    EXPECT_EQ(rubbish, 2) << "one rubbish item fewer";
    EXPECT_EQ(state.find("\"Level 1/Trash 3\""), std::string::npos);
    fs::remove_all(dir);
}

TEST(SdlWindow, WithoutADisplayTheRunFailsWithAOneLineHint) {
    // A named real driver, and none named: SDL's display-less fallbacks do not count.
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(driver ? driver : "(unset)");
        const NoDisplay none(driver);
        Scene scene;
        SdlBackend::Settings settings;
        settings.frames = 1; // were an invisible window opened, the run would end instead of hanging
        SdlBackend backend(settings);
        EXPECT_EQ(backend.Run(scene), 1);
        EXPECT_NE(backend.error().find("no display"), std::string::npos) << backend.error();
        EXPECT_NE(backend.error().find("run with --headless"), std::string::npos) << backend.error();
        EXPECT_EQ(backend.error().find('\n'), std::string::npos);
        EXPECT_EQ(scene.time.frameCount, 0);
    }
}

TEST(SdlWindow, AnOffscreenDriverNamedOnPurposeOpensTheWindow) {
    const NoDisplay none("offscreen");
    Scene scene;
    SdlBackend::Settings settings;
    settings.frames = 2;
    SdlBackend backend(settings);
    EXPECT_EQ(backend.Run(scene), 0) << backend.error();
    EXPECT_EQ(scene.time.frameCount, 2);
}

TEST(SdlWindow, WithoutADisplayTheGamePrintsTheHintAndLeavesWithOne) {
    const NoDisplay none(nullptr);
    const fs::path out = fs::temp_directory_path() / ("tidyroom-nodisplay-" + std::to_string(::getpid()) + ".txt");
    const int status = std::system((std::string(TIDYROOM_BINARY) + " --store :memory: --frames 1 > " + out.string() + " 2>&1").c_str());
    const std::string output = testsupport::ReadFile(out);
    fs::remove(out);
    if (output.find("no window backend") != std::string::npos) GTEST_SKIP() << "the app does not open the window yet";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_NE(output.find("tidyroom: no display ("), std::string::npos) << output;
    EXPECT_NE(output.find("); run with --headless\n"), std::string::npos) << output;
}
