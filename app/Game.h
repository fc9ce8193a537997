#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputScript.h"

#include "app/Options.h"

namespace platform {
class ContentLoader;
class Scene;
} // namespace platform

namespace app {

// One run of the game: log, store, content, scene, the loop, the dump.
class Game {
public:
    explicit Game(Options options);
    ~Game();
    // The process exit code: 0 done, 2 bad arguments or content, 1 anything else.
    int Run();

private:
    int RunHeadless();
    int RunWindowed();
    // The scene from content; 0, or the exit code after saying what is wrong.
    int LoadContent();
    // The frame-rate counter and the audio device, once the content is in.
    void StartDevices();
    // False (with the line to print) when the script cannot be read.
    bool LoadScript(std::optional<platform::InputScript>& script, std::string& refusal);
    bool Finish();

    Options _options;
    std::unique_ptr<platform::ContentLoader> _content;
    std::unique_ptr<platform::Scene> _scene;
};

} // namespace app
