#include "support/GameWorld.h"

#include <cmath>
#include <stdexcept>

#include "Core/Registration/RegisterGameTypes.h"
#include "platform/content/TypeRegistry.h"

namespace testsupport {

GameWorld::GameWorld(const Setup& setup) {
    _store.Open(":memory:");
    for (const auto& [key, text] : setup.stored) _store.Set(key, text);
    platform::KeyValueStore::SetCurrent(&_store);
    platform::Application::platform = setup.platform;
    platform::Application::isPaused = false;
    platform::Application::quitRequested = false;

    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    _content = std::make_unique<platform::ContentLoader>(TIDYROOM_CONTENT_DIR);
    _scene = std::make_unique<platform::Scene>();
    if (setup.shuffleSeed) {
        _scene->random.Seed(*setup.shuffleSeed);
        _scene->ShuffleVisitOrder(*setup.shuffleSeed);
    }
    _content->LoadScene(*_scene);
}

GameWorld::~GameWorld() {
    _scene.reset();
    platform::KeyValueStore::SetCurrent(nullptr);
    platform::Application::platform = platform::RuntimePlatform::Desktop;
}

void GameWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) _scene->Tick(kFrame);
}

void GameWorld::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

} // namespace testsupport
