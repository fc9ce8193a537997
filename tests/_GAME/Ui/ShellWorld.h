#pragma once

#include <string>

#include "_GAME/Level/LevelFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "support/GameWorld.h"

namespace shelltest {

// A tap on a widget of the interface, by its object's name: press, a frame, release.
inline void Tap(testsupport::GameWorld& world, const std::string& name) {
    world.Down(world.ScreenOf(name));
    world.Frames(1);
    world.Up();
    world.Frames(1);
}

inline std::string CurrentView(testsupport::GameWorld& world) {
    const auto& view = world.Feature<GAME::UIViewControl::UiViewControlFeature>().CurrentView;
    return view ? view->gameObject().name : "(none)";
}

inline std::string LiveLevel(testsupport::GameWorld& world) {
    const auto& level = world.Feature<GAME::Level::LevelFeature>().currentLevel;
    return level ? level->Name : "(none)";
}

// A stored progress record at the given running level number, "Level 1" current.
inline std::string StoredAtLevelNumber(int levelNumber) {
    std::string record = testsupport::GameWorld::StoredProgress("Level 1", true);
    const std::string key = "\"LevelInfinityAmount\":1";
    record.replace(record.find(key), key.size(), "\"LevelInfinityAmount\":" + std::to_string(levelNumber));
    return record;
}

} // namespace shelltest
