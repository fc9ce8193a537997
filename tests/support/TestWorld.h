#pragma once

#include <memory>
#include <string>

#include "platform/content/ContentLoader.h"
#include "platform/core/Scene.h"

namespace testsupport {

// A headless world for one test: a scene, a content loader that reads in-memory
// files first (then the project's content folder), and a fixed frame time.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld();
    explicit TestWorld(const std::string& contentDir);

    platform::Scene& scene() { return *_scene; }
    platform::ContentLoader& content() { return *_loader; }

    // Registers `text` as a file and loads it as the scene.
    void LoadSceneJson(const std::string& text);
    void AddFile(const std::string& file, const std::string& text) { _loader->SetSource(file, text); }

    void Frames(int count, float dt = kFrame);
    void Seconds(float seconds, float dt = kFrame);

private:
    std::unique_ptr<platform::ContentLoader> _loader;
    std::unique_ptr<platform::Scene> _scene;
};

} // namespace testsupport
