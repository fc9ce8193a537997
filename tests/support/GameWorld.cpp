/*
 * Runs the game's scene without a window, for tests. Construction sets the process-wide
 * application state, registers the game's types, fills an in-memory store and loads the scene
 * last. After that a test sets pointer and touch input and steps time itself: the input calls
 * don't tick the scene, so their effect shows once Frames or Seconds runs.
 */
#include "support/GameWorld.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Core/Registration/RegisterGameTypes.h"
#include "_GAME/Level/LevelStoreDataSavesForArray.h"
#include "platform/store/JsonRecord.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace testsupport {

// The level list as shipped, in play order ("Level 1", "Level 2", ...).
std::vector<std::string> GameWorld::ShippedLevelNames() {
    std::ifstream in(std::filesystem::path(TIDYROOM_CONTENT_DIR) / "scene" / "LevelFeature.json");
    const nlohmann::json feature = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& file : feature["components"][0]["AllLevels"]) {
        // The first character is cut off before joining, because a path that starts with a slash
        // would replace the content directory instead of extending it.
        std::ifstream level(std::filesystem::path(TIDYROOM_CONTENT_DIR) / file.get<std::string>().substr(1));
        names.push_back(nlohmann::json::parse(level)["name"].get<std::string>());
    }
    return names;
}

std::string GameWorld::StoredProgress(const std::string& currentLevel, bool guideDone) {
    GAME::Level::LevelStoreDataSavesForArray record;
    record.Level1Guid = !guideDone;
    bool reached = false;
    for (const std::string& name : ShippedLevelNames()) {
        GAME::Level::LevelStoreData entry;
        entry.LevelName = name;
        entry.IsCurrentLevel = name == currentLevel;
        // Turns true at the current level and stays so. With "Level 2" current of three, Level 1
        // is done, Level 2 is neither done nor locked, and Level 3 is locked. A name that isn't in
        // the list leaves every level done and none current.
        reached = reached || entry.IsCurrentLevel;
        entry.IsLocked = reached && !entry.IsCurrentLevel;
        entry.IsLevelDone = !reached;
        record.Data.push_back(entry);
    }
    return platform::WriteJsonRecord(record);
}

GameWorld::GameWorld(const Setup& setup) {
    platform::Application::platform = setup.platform;
    platform::Application::isPaused = false;
    platform::Application::quitRequested = false;

    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    _content = std::make_unique<platform::ContentLoader>(TIDYROOM_CONTENT_DIR);
    _scene = std::make_unique<platform::Scene>();
    store().Open(":memory:");
    // Stored texts and the seed go in before LoadScene, so whatever runs during loading already
    // finds them.
    for (const auto& [key, text] : setup.stored) store().Set(key, text);
    if (setup.shuffleSeed) {
        _scene->random.Seed(*setup.shuffleSeed);
        _scene->ShuffleVisitOrder(*setup.shuffleSeed);
    }
    _content->LoadScene(*_scene);
}

GameWorld::~GameWorld() {
    // The scene is torn down while the platform chosen by the test still applies; only then is the
    // shared default put back.
    _scene.reset();
    platform::Application::platform = platform::RuntimePlatform::Desktop;
}

void GameWorld::Down(glm::vec2 p) {
    _pointer = p;
    _held = true;
    _scene->input.SetPointer(p, true, true, false);
    _scene->input.SetTouches({platform::Touch{0, p, glm::vec2(0.0f), platform::TouchPhase::Began}});
}

void GameWorld::Move(glm::vec2 p) {
    const glm::vec2 delta = p - _pointer;
    _pointer = p;
    _scene->input.SetPointer(p, _held, false, false);
    // An unheld pointer only hovers, so no touch is reported for it.
    if (_held) _scene->input.SetTouches({platform::Touch{0, p, delta, platform::TouchPhase::Moved}});
}

void GameWorld::Up() {
    _held = false;
    _scene->input.SetPointer(_pointer, false, false, true);
    _scene->input.SetTouches({platform::Touch{0, _pointer, glm::vec2(0.0f), platform::TouchPhase::Ended}});
}

glm::vec2 GameWorld::ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = platform::Camera::Main(*_scene)->WorldToScreenPoint(world);
    return {s.x, s.y};
}

glm::vec2 GameWorld::ScreenOf(const std::string& object) {
    std::string error;
    auto p = platform::ScriptPlayer::LocateObject(*_scene, object, error);
    // The locator's own message becomes the test's failure text.
    if (!p) throw std::runtime_error(error);
    return *p;
}

void GameWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) _scene->Tick(kFrame);
}

// Rounded to the nearest frame, since 1/60 isn't exact in binary: 1.5 seconds give 90 frames, and
// less than half a frame gives none.
void GameWorld::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

} // namespace testsupport
