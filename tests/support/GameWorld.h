#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace testsupport {

// The whole game, headless, on an in-memory store: the project's content/scene.json
// with every feature and logic. A test may preset stored texts, shuffle the visit
// order, act through slots and input, and read features and the store.
class GameWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Setup {
        std::map<std::string, std::string> stored;      // texts in the store before the start
        std::optional<std::uint64_t> shuffleSeed;       // visit components in a shuffled order
        platform::RuntimePlatform platform = platform::RuntimePlatform::Desktop;
    };

    static Setup WithStored(std::map<std::string, std::string> stored) {
        Setup setup;
        setup.stored = std::move(stored);
        return setup;
    }

    // A stored progress record of the three levels with `currentLevel` current: the
    // levels before it done, the ones after it locked.
    static std::string StoredProgress(const std::string& currentLevel, bool guideDone = false);
    static std::vector<std::string> ShippedLevelNames();

    GameWorld() : GameWorld(Setup{}) {}
    explicit GameWorld(const Setup& setup);
    ~GameWorld();

    platform::Scene& scene() { return *_scene; }
    platform::KeyValueStore& store() { return _scene->System<platform::KeyValueStore>(); }
    platform::ContentLoader& content() { return *_content; }

    template <typename T> T& Feature() {
        T* found = _scene->FindObjectOfType<T>();
        if (!found) throw std::runtime_error("no live feature of the asked type");
        return *found;
    }

    // Primary pointer, pixels from the bottom-left (touch 0 follows it, as with a mouse).
    void Down(glm::vec2 screen);
    void Move(glm::vec2 screen);
    void Up();
    // Screen point of a world position through the main camera.
    glm::vec2 ScreenOf(glm::vec3 world) const;
    // Screen point of an object's collider centre (else its position), by name or path.
    glm::vec2 ScreenOf(const std::string& object);

    void Frames(int count);
    void Seconds(float seconds);
    std::string Stored(const std::string& key) const {
        const auto* kv = _scene->FindSystem<platform::KeyValueStore>();
        return kv ? kv->Get(key).value_or("") : "";
    }

private:
    glm::vec2 _pointer{0.0f};
    bool _held = false;
    std::unique_ptr<platform::ContentLoader> _content;
    std::unique_ptr<platform::Scene> _scene;
};

} // namespace testsupport
