// Start-up: from process start to the first drawn frame of "Level 1" (the first
// with the room's meshes in it) in the real binary, against a bare SDL OpenGL window's first swap (bare_window/), started in
// turns in the same run. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x2160x24" build/rel/bench/tidyroom_bench --benchmark_filter=StartUp
// Counters (medians of the runs): game_ms and bare_ms of wall time, ratio = game / bare.
// warm_shader_cache uses Mesa's on-disk shader cache as a player's second start does
// (the user's cache folder, as it stands); cold_shader_cache gives each game run an
// empty one, as a first start after installing (the bare window compiles no shader).
// The benchmark holds a connection to the display for the whole run, as a desktop's
// other clients do: an X server with no client left resets itself, and the program
// started right after the last one left would wait for that reset.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds from spawning `argv` to the first output line that holds `marker`;
// negative when it never came. The process is left to finish on its own.
double MillisecondsTo(const std::vector<std::string>& argv, const std::string& marker) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    double ms = -1.0;
    std::string seen;
    char buffer[4096];
    while (spawned == 0) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (ms < 0.0 && seen.find(marker) != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeEnds[0]);
    if (spawned == 0) waitpid(child, nullptr, 0);
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void StartUp(benchmark::State& state, bool coldShaderCache) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display to connect to");
        return;
    }
    // The game's remembered window, progress and last log stay out of the user's.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("tidyroom-startup-" + std::to_string(getpid()));
    for (const char* dir : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(dir, (home / dir).c_str(), 1);
    const std::vector<std::string> bare = {TIDYROOM_BARE_WINDOW};
    const std::vector<std::string> game = {TIDYROOM_BINARY, "--store", ":memory:", "--frames", "20", "--window", "540x960",
                                           "--vsync", "off", "--no-analytics", "--content", TIDYROOM_CONTENT_DIR};
    std::vector<double> bareMs, gameMs;
    const char* const usersCache = std::getenv("MESA_SHADER_CACHE_DIR");
    const std::string keptCache = usersCache ? usersCache : "";
    int run = 0;
    for (auto _ : state) {
        const double b = MillisecondsTo(bare, "first swap");
        setenv("TIDYROOM_LOG", "debug", 1);
        if (coldShaderCache) setenv("MESA_SHADER_CACHE_DIR", (home / ("shaders-" + std::to_string(run++))).c_str(), 1);
        const double g = MillisecondsTo(game, "window: first frame with meshes drawn");
        unsetenv("TIDYROOM_LOG");
        if (coldShaderCache && usersCache) setenv("MESA_SHADER_CACHE_DIR", keptCache.c_str(), 1);
        else if (coldShaderCache) unsetenv("MESA_SHADER_CACHE_DIR");
        if (b < 0.0 || g < 0.0) {
            state.SkipWithError(b < 0.0 ? "the bare window did not swap (no display?)" : "the game drew no frame");
            break;
        }
        bareMs.push_back(b);
        gameMs.push_back(g);
    }
    std::filesystem::remove_all(home);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["game_ms"] = Median(gameMs);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < bareMs.size(); ++i) ratios.push_back(gameMs[i] / bareMs[i]);
    state.counters["ratio"] = Median(ratios);
}

BENCHMARK_CAPTURE(StartUp, warm_shader_cache, false)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(StartUp, cold_shader_cache, true)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
