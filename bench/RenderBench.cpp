// Rendered frames of "Level 1" in a real window against a bare clear-and-swap of the
// same window, size and settings, taken in turns in the same run. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x2160x24" build/rel/bench/tidyroom_bench --benchmark_filter=Rendered
// Counters: frame_ms and bare_ms (process CPU, every rendering thread counted),
// cpu_ratio = frame / bare, wall_ratio the same for wall time, frame_wall_ms the
// frame's wall time (60 fps needs 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "Core/Registration/RegisterGameTypes.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Window.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::sdl::RenderQuality;
using platform::sdl::Window;

constexpr float kFrame = 1.0f / 60.0f;

struct Stamp {
    double cpu = 0.0, wall = 0.0; // seconds
};

Stamp Now() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9,
            std::chrono::duration<double>(wall).count()};
}

// What a frame costs with nothing in it: the floor every frame stands on.
void BareFrame(Window& window) {
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    window.Swap();
    glFinish();
}

void RenderedFrame(benchmark::State& state, int width, int height, RenderQuality quality) {
    Window::Options options;
    options.size = {width, height};
    options.vsync = Window::Vsync::Off;
    options.quality = quality;
    options.title = "Tidy Room bench";
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (window->drawableSize() != glm::ivec2(width, height)) {
        state.SkipWithError("the display is too small for the window (Xvfb -screen 0 1280x2160x24)");
        return;
    }
    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    auto content = std::make_unique<platform::ContentLoader>(TIDYROOM_CONTENT_DIR);
    auto scene = std::make_unique<platform::Scene>();
    scene->System<platform::KeyValueStore>().Open(":memory:");
    content->LoadScene(*scene);
    scene->input.SetScreenSize(glm::vec2(window->drawableSize()));
    {
        platform::sdl::SceneRenderer renderer(*scene, std::string(TIDYROOM_CONTENT_DIR) + "/images");
        if (!renderer.Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer.SetViewport(window->drawableSize());
        renderer.SetQuality(window->quality() == RenderQuality::High);
        for (int i = 0; i < 30; ++i) { // the level spawned, pictures and glyphs made
            scene->Tick(kFrame);
            renderer.Draw();
            window->Swap();
        }
        Stamp bare, frame;
        for (auto _ : state) {
            const Stamp a = Now();
            BareFrame(*window);
            const Stamp b = Now();
            scene->Tick(kFrame);
            renderer.Draw();
            window->Swap();
            glFinish();
            const Stamp c = Now();
            bare.cpu += b.cpu - a.cpu;
            bare.wall += b.wall - a.wall;
            frame.cpu += c.cpu - b.cpu;
            frame.wall += c.wall - b.wall;
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = frame.cpu / n * 1e3;
        state.counters["bare_ms"] = bare.cpu / n * 1e3;
        state.counters["cpu_ratio"] = frame.cpu / bare.cpu;
        state.counters["wall_ratio"] = frame.wall / bare.wall;
        state.counters["frame_wall_ms"] = frame.wall / n * 1e3;
        state.SetLabel(std::string(platform::sdl::RenderQualityName(window->quality())) + " quality, " +
                       std::to_string(window->samples()) + " samples");
    }
    scene.reset(); // before the content its objects came from
}

BENCHMARK_CAPTURE(RenderedFrame, 540x960_auto, 540, 960, RenderQuality::Auto)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(RenderedFrame, 1080x1920_auto, 1080, 1920, RenderQuality::Auto)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(RenderedFrame, 540x960_high, 540, 960, RenderQuality::High)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_CAPTURE(RenderedFrame, 1080x1920_high, 1080, 1920, RenderQuality::High)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
