/*
 * Gives a test its own scene and loader, passes scene text through the loader under a file name,
 * and moves time on by ticking the scene in equal steps.
 */
#include "support/TestWorld.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "support/Recorder.h"

namespace testsupport {
namespace {

void RegisterOnce() {
    auto& registry = platform::TypeRegistry::Instance();
    platform::RegisterPlatformTypes(registry);
    registry.Add<Recorder>();
}

} // namespace

TestWorld::TestWorld() : TestWorld(TIDYROOM_CONTENT_DIR) {}

TestWorld::TestWorld(const std::string& contentDir)
    : _loader(std::make_unique<platform::ContentLoader>(contentDir)), _scene(std::make_unique<platform::Scene>()) {
    RegisterOnce();
}

void TestWorld::LoadSceneJson(const std::string& text) {
    // The load below finds the text by this name, so the two must match.
    _loader->SetSource("test-scene.json", text);
    _loader->LoadScene(*_scene, "test-scene.json");
}

void TestWorld::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) _scene->Tick(dt);
}

// Rounds to the nearest whole frame, because float division can land just under a whole number and
// a bare cast would lose a tick. At 1/60, 0.5 s gives 30 frames and 0.02 s gives 1; dt must not be
// zero.
void TestWorld::Seconds(float seconds, float dt) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

} // namespace testsupport
