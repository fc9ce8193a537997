/*
 * Builds small UI scenes for tests and plays the primary pointer against them. A test creates a
 * canvas, hangs widgets under it from RectLayout values, then reports pointer states. Each pointer
 * helper sets the input and runs one frame, so the scene handles that state before the next call
 * replaces it. A drag is thus Down, some Moves and Up, in that order and on the same world.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace uitest {

// A widget's rect transform and transform, built from defaults like content would.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f}; // anchored position
    glm::vec2 size{100.0f};   // size delta
    glm::vec2 scale{1.0f};
    glm::vec2 localPosition{0.0f};
};

// With the anchors on opposite corners, size is added to the parent's own: zero fills it, while
// {-40, -40} in a 400 x 400 parent gives 360 x 360.
inline const RectLayout kStretch{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};

inline platform::GameObject* AddCanvas(platform::Scene& scene, const std::string& name, int sortingOrder = 0) {
    platform::GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

inline platform::GameObject* AddWidget(platform::Scene& scene, const std::string& name, platform::GameObject& parent,
                                       const RectLayout& layout) {
    platform::GameObject* object = scene.CreateGameObject(name, &parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.position;
    rect->sizeDelta = layout.size;
    // Layouts are flat: depth keeps scale 1 and position 0.
    object->transform().localScale = glm::vec3(layout.scale, 1.0f);
    object->transform().localPosition = glm::vec3(layout.localPosition, 0.0f);
    return object;
}

// The primary pointer for one frame each, as a backend would report it.
inline void Down(testsupport::TestWorld& world, glm::vec2 p) {
    // The flags say held, pressed in this frame, released in this frame.
    world.scene().input.SetPointer(p, true, true, false);
    world.Frames(1);
}
inline void Move(testsupport::TestWorld& world, glm::vec2 p) {
    world.scene().input.SetPointer(p, true, false, false);
    world.Frames(1);
}
inline void Up(testsupport::TestWorld& world, glm::vec2 p) {
    world.scene().input.SetPointer(p, false, false, true);
    world.Frames(1);
}
inline void Tap(testsupport::TestWorld& world, glm::vec2 p) { // down and up in one frame
    // Held stays false, since the pointer is already up again when the frame runs.
    world.scene().input.SetPointer(p, false, true, true);
    world.Frames(1);
}

} // namespace uitest
