// A frame that would show what the window already shows is neither drawn nor
// swapped (a still room costs a phone's battery nothing); any change on screen is
// drawn, and a screenshot of a still frame is still the picture. SDL's offscreen
// driver, named on purpose, gives a real OpenGL window without a display.
// The tests belong to the window suite, whose GL driver allocations sanitizer runs do not
// count as leaks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Scene.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenDriver.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kWidth = 120, kHeight = 200;
// Mostly green, against a mostly red box and a mostly blue panel, so a pixel check can tell the
// three apart by channel.
const glm::vec4 kBackground{0.1f, 0.5f, 0.3f, 1.0f};

// Makes one change on screen in one frame.
class ChangeOnce final : public Component {
public:
    // Compared with the scene's frameCount. The default of 5 falls mid-run in a run of 10, leaving
    // still frames on both sides of the change.
    std::int64_t frame = 5;
    std::function<void(Scene&)> change;
    REFLECT(ChangeOnce, frame)

    void OnUpdate() override {
        // The equality makes the change fire in one frame only, so whatever it sets stays set
        // afterwards. An empty function is allowed and means no change; calling it would throw,
        // hence the test before the comparison.
        if (change && scene().time.frameCount == frame) change(scene());
    }
};

// A camera on a red box, and a caption on a panel.
void BuildScene(Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->transform().localPosition = {0, 0, -5};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 2.0f;
    camera->backgroundColor = kBackground;
    GameObject* box = scene.CreateGameObject("Box");
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = "box";
    renderer->materials.emplace_back().color = {0.9f, 0.1f, 0.1f, 1.0f};
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = scene.CreateGameObject("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    // Anchored along the bottom edge with its pivot there too: the zero in sizeDelta keeps the
    // panel as wide as the canvas, and the 200 grows upwards from the edge.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, 200};
    panel->AddComponent<Image>()->color = {0.1f, 0.2f, 0.9f, 1.0f};
    GameObject* caption = scene.CreateGameObject("Caption", &panel->transform());
    auto* captionRect = caption->AddComponent<RectTransform>();
    captionRect->anchorMin = {0, 0};
    captionRect->anchorMax = {1, 1};
    caption->AddComponent<Text>()->text = "Tidy";
}

struct Outcome {
    // Stays -1 until Run has returned, so an outcome that was never filled in can't pass for the
    // success code 0.
    int code = -1;
    std::int64_t frames = 0, drawn = 0;
    std::string error;
};

// Builds the scene, runs it for 10 frames and reports how many ran and how many were drawn. The
// setUp function acts on the finished scene before the first frame, while change acts during frame
// 5. Without a dir no screenshot settings are made, so the drawn count reflects the scene alone.
Outcome RunFrames(std::function<void(Scene&)> change, const InputScript* script = nullptr, const fs::path& dir = {},
                  const std::function<void(Scene&)>& setUp = {}) {
    // Declared first, so it is destroyed last and outlives both the scene and the backend.
    const OffscreenDriver offscreen;
    Scene scene;
    BuildScene(scene);
    if (setUp) setUp(scene);
    scene.CreateGameObject("Changer")->AddComponent<ChangeOnce>()->change = std::move(change);
    SdlBackend::Settings settings;
    settings.windowSize = {kWidth, kHeight};
    settings.frames = 10;
    settings.vsync = "off";
    settings.icon.clear();
    // Only the pointer is passed on, so the caller has to keep the script alive until the run is
    // over.
    settings.script = script;
    if (!dir.empty()) {
        settings.screenshotDir = dir;
        settings.screenshot = (dir / "last.png").string();
    }
    SdlBackend backend(settings);
    Outcome run;
    run.code = backend.Run(scene);
    // The counters are read after Run and copied out, because the backend is gone once this
    // function returns.
    run.frames = backend.framesRun();
    run.drawn = backend.framesDrawn();
    run.error = backend.error();
    return run;
}

// The name must belong to an object that has a T, since neither lookup is checked. A switched-off
// component has to be found as well: the first-picture test fetches the disabled box renderer this
// way to enable it.
template <typename T>
T& The(Scene& scene, const char* name) {
    return *scene.Find(name)->GetComponent<T>();
}

// Expects x and y inside the picture, with row 0 at the top. An unreadable file gives -1 in each
// channel, which no real pixel can have, so the colour checks on it fail.
glm::vec3 PixelAt(const fs::path& png, int x, int y) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!data) return glm::vec3(-1.0f);
    // Three channels are requested from the loader, so a pixel takes 3 bytes whatever the file
    // holds. At width 120, pixel (60, 90) starts at byte (90 * 120 + 60) * 3 = 32580.
    const unsigned char* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    const glm::vec3 colour = glm::vec3(p[0], p[1], p[2]) / 255.0f;
    stbi_image_free(data);
    return colour;
}

} // namespace

TEST(SdlWindow, AStillFrameIsSkippedAndEveryKindOfChangeIsDrawn) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change; // in frame 5 of 10
        // The first picture counts as 1. A change in frame 5 adds one more, and frames 6 to 10
        // repeat the new picture, so the total is 2 and not 7.
        std::int64_t drawn;
    } cases[] = {
        {"nothing changes", nullptr, 1},
        {"the box moves", [](Scene& s) { s.Find("Box")->transform().localPosition.x += 0.3f; }, 2},
        {"the box turns", [](Scene& s) { s.Find("Box")->transform().SetLocalEulerAngles({0, 20, 0}); }, 2},
        {"its colour", [](Scene& s) { The<MeshRenderer>(s, "Box").materials[0].color.g = 0.6f; }, 2},
        {"its emission", [](Scene& s) { The<MeshRenderer>(s, "Box").materials[0].emissionColor = {1, 1, 0, 1}; }, 2},
        {"it is switched off", [](Scene& s) { The<MeshRenderer>(s, "Box").SetEnabled(false); }, 2},
        {"the camera moves", [](Scene& s) { s.Find("Main Camera")->transform().localPosition.y += 0.2f; }, 2},
        {"the camera zooms", [](Scene& s) { The<Camera>(s, "Main Camera").orthographicSize = 3.0f; }, 2},
        {"the background", [](Scene& s) { The<Camera>(s, "Main Camera").backgroundColor = {1, 1, 1, 1}; }, 2},
        {"a widget's colour", [](Scene& s) { The<Image>(s, "Panel").color.a = 0.5f; }, 2},
        {"a text", [](Scene& s) { The<Text>(s, "Caption").text = "Room"; }, 2},
        {"a widget's size", [](Scene& s) { The<RectTransform>(s, "Panel").sizeDelta.y = 120; }, 2},
        {"a change that is undone in the same frame", [](Scene& s) {
             // What counts is the state the frame ends with, not that the position was written to.
             glm::vec3& p = s.Find("Box")->transform().localPosition;
             p.x += 1.0f;
             p.x -= 1.0f;
         }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = RunFrames(c.change);
        ASSERT_EQ(run.code, 0) << run.error;
        // Skipped frames still count as run, so the game goes on updating while nothing is drawn.
        EXPECT_EQ(run.frames, 10);
        EXPECT_EQ(run.drawn, c.drawn);
    }
}

TEST(SdlWindow, TheFirstPictureWaitsAFrameOrTwoForAMesh) {
    const struct {
        const char* what;
        std::int64_t boxFrom; // the frame the box is switched on in; 0 for never
        // With the box from frame 2, the picture held back in frame 1 already includes it: 1. From
        // frame 4, the interface has been drawn by then and the box needs a second picture: 2.
        std::int64_t drawn;
    } cases[] = {
        {"the box comes in the second frame: the first picture has it", 2, 1},
        {"the box comes too late: the interface is drawn first", 4, 2},
        {"no mesh at all: the interface is drawn all the same", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = RunFrames(nullptr, nullptr, {}, [&](Scene& s) {
            // BuildScene leaves the box visible, so it is hidden here before the first frame.
            The<MeshRenderer>(s, "Box").SetEnabled(false);
            if (c.boxFrom == 0) return;
            auto* on = s.CreateGameObject("Switch")->AddComponent<ChangeOnce>();
            on->frame = c.boxFrom;
            // Runs later, inside the backend's loop, so it captures nothing and uses the scene it
            // is handed.
            on->change = [](Scene& t) { The<MeshRenderer>(t, "Box").SetEnabled(true); };
        });
        ASSERT_EQ(run.code, 0) << run.error;
        EXPECT_EQ(run.frames, 10);
        EXPECT_EQ(run.drawn, c.drawn);
    }
}

TEST(SdlWindow, AScreenshotOfAStillFrameIsThePicture) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-still-" + std::to_string(::getpid()));
    // Clears leftovers under the same name, so that an old picture can't satisfy the checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    const auto script = InputScript::Parse("wait 0.05\nkey F12\n", "still", error); // a frame long after the first
    ASSERT_TRUE(script) << error;
    const Outcome run = RunFrames(nullptr, &*script, dir);
    ASSERT_EQ(run.code, 0) << run.error;
    // Nothing in the scene changes, so the second draw comes from the key press; last.png, taken
    // at the end, adds no third.
    EXPECT_EQ(run.drawn, 2) << "the first frame, and the one kept by F12";
    for (const char* name : {"Screen.png", "last.png"}) {
        SCOPED_TRACE(name);
        const glm::vec3 middle = PixelAt(dir / name, kWidth / 2, kHeight / 2 - 10); // rows run from the top
        // Lighting alters the box's shade, so red only needs a minimum and green is judged
        // relative to it. The background, with more green than red, would fail both.
        EXPECT_GT(middle.r, 0.4f) << "the lit red box";
        EXPECT_LT(middle.g, 0.5f * middle.r);
        const glm::vec3 corner = PixelAt(dir / name, 2, 2);
        EXPECT_LT(glm::length(corner - glm::vec3(kBackground)), 0.05f) << "the background";
    }
    fs::remove_all(dir);
}
