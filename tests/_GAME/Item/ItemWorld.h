#pragma once

#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "Core/Registration/RegisterGameTypes.h"
#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/content/Codecs.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

namespace itemtest {

// A small scene for the item logics: every feature they look up, the three logics
// themselves (main flag already raised), and the objects a test adds. Frames are one
// physics step long, so "one frame" is "one step" of overlaps and rotation rays.
class ItemWorld {
public:
    static constexpr float kStep = 0.02f;

    explicit ItemWorld(const platform::Json& objects) {
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
        platform::Json scene = platform::Json::parse(R"({
          "layers": ["Default", "Ground", "Item", "Wall"],
          "objects": [{"name": "Features", "components": [
            {"type": "MainFeature", "settings": "@settings/MainSettings.json", "data": {"initialized": true}},
            {"type": "ItemFeature", "SnapDistance": 1.5, "RotationLayer": ["Ground", "Item"]},
            {"type": "DragAndDropFeature"}, {"type": "ScrollBarUIFeature"}, {"type": "BasketFeature"},
            {"type": "LevelFeature"}, {"type": "VibrationGameFeature"}, {"type": "SoundFeature", "settings": "@settings/SoundSettings.json"},
            {"type": "ItemIndicationLogic"}, {"type": "PlacerLogic"}, {"type": "ItemRotationLogic"}]}]})");
        for (const auto& object : objects) scene["objects"].push_back(object);
        _world.LoadSceneJson(scene.dump());
        _world.Frames(1, kStep); // starts: the logics subscribe
    }

    platform::Scene& scene() { return _world.scene(); }
    GAME::Item::ItemFeature& items() { return Get<GAME::Item::ItemFeature>(); }
    GAME::DragAndDrop::DragAndDropFeature& drag() { return Get<GAME::DragAndDrop::DragAndDropFeature>(); }
    GAME::ScrollBarUI::ScrollBarUIFeature& bar() { return Get<GAME::ScrollBarUI::ScrollBarUIFeature>(); }
    GAME::Basket::BasketFeature& basket() { return Get<GAME::Basket::BasketFeature>(); }
    GAME::Level::LevelFeature& level() { return Get<GAME::Level::LevelFeature>(); }
    GAME::Vibration::VibrationGameFeature& vibration() { return Get<GAME::Vibration::VibrationGameFeature>(); }
    CORE::Sound::SoundFeature& sound() { return Get<CORE::Sound::SoundFeature>(); }

    platform::GameObject& Object(const std::string& path) {
        platform::GameObject* found = scene().FindByPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    template <typename T> T& On(const std::string& path) {
        T* found = Object(path).GetComponent<T>();
        if (!found) throw std::runtime_error("no such component on " + path);
        return *found;
    }

    // What a drag does when it takes an item: trigger collider, reference, announcement.
    void Pick(GAME::Item::ItemRef& item) {
        item.BoxCollider->isTrigger = true;
        items().reference = platform::Ref<GAME::Item::ItemRef>(&item);
        items().ReferenceChangedEvent.Invoke();
    }
    // What a drag does when it lets the item go.
    void Drop() {
        items().OutReferenceChangedEvent.Invoke();
        if (items().reference) items().reference->BoxCollider->isTrigger = false;
        items().reference.Reset();
    }

    void Steps(int count) { _world.Frames(count, kStep); }
    void Seconds(float seconds) { _world.Seconds(seconds, kStep); }

private:
    template <typename T> T& Get() {
        T* found = scene().FindObjectOfType<T>();
        if (!found) throw std::runtime_error("no live feature of the asked type");
        return *found;
    }

    testsupport::TestWorld _world;
};

// An item the way item prefabs are made: collider, catcher and outline (off) on the
// object itself.
inline platform::Json ItemObject(const std::string& name, glm::vec3 position, const std::string& tag = "Item") {
    return {{"name", name},
            {"tag", tag},
            {"layer", "Item"},
            {"position", {position.x, position.y, position.z}},
            {"components",
             {{{"type", "ItemRef"},
               {"BoxCollider", name},
               {"Transform", name},
               {"CollisionCatcher", name},
               {"OutlineShader", name}},
              {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
              {{"type", "CollisionCatcher"}},
              {{"type", "Outline"}, {"enabled", false}}}}};
}

// A solid box with no item on it (a wall, a shelf).
inline platform::Json BoxObject(const std::string& name, glm::vec3 position, const std::string& tag = "Untagged",
                                const std::string& layer = "Item") {
    return {{"name", name},
            {"tag", tag},
            {"layer", layer},
            {"position", {position.x, position.y, position.z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {0.4, 0.4, 0.4}}}}}};
}

} // namespace itemtest
