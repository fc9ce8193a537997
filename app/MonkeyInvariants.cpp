/*
 * Looks through a live scene for states that no play should lead to, by reading transforms,
 * colliders and feature flags and changing none of them. The checks run in a fixed order, and the
 * first to return a text ends the round. All but one judge the present frame alone. The room check
 * remembers which level it measured and how long each item has been out, so one instance has to
 * serve a whole run, called once per ticked frame with that frame's time.
 */
#include "app/MonkeyInvariants.h"

#include <cmath>
#include <sstream>

#include "_CORE/UserInput/Code/InputFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace app {
namespace {

constexpr float kRoomMargin = 1.0f;     // world units around the room's solid colliders
constexpr float kStackHeight = 3.0f;    // and above them: items may stand on items on the walls
constexpr double kLongestFlight = 1.0;  // seconds an item may be out (a return flight takes 0.3)

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// The room: the solid colliders of the level, not those of its items.
void GrowRoom(const platform::Transform& t, bool& any, glm::vec3& lo, glm::vec3& hi) {
    const platform::GameObject& object = t.gameObject();
    // An inactive object or an item ends the walk here, so nothing below it counts as room either.
    if (!object.activeInHierarchy() || object.GetComponent<GAME::Item::ItemRef>()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const platform::Collider*>(component.get());
        if (!collider || !collider->enabled() || collider->isTrigger) continue;
        const platform::Bounds b = collider->bounds();
        // The first collider replaces lo and hi instead of growing them, because they may still
        // hold the numbers of the level before.
        lo = any ? glm::min(lo, b.min()) : b.min();
        hi = any ? glm::max(hi, b.max()) : b.max();
        any = true;
    }
    for (const platform::Transform* child : t.children()) GrowRoom(*child, any, lo, hi);
}

} // namespace

std::string MonkeyInvariants::Check(platform::Scene& scene, bool fingersUp, double dt) {
    // Transforms come first: a NaN position fails every comparison and would otherwise be reported
    // as an item outside the room.
    std::string broken = FiniteTransforms(scene);
    if (broken.empty()) broken = ItemsInTheRoom(scene, dt);
    // During a drag these flags are rightly on, so they are judged only once the fingers have been
    // up for a while.
    if (broken.empty() && fingersUp) broken = NoStuckFlags(scene);
    if (broken.empty()) broken = ValidLevel(scene);
    return broken;
}

std::string MonkeyInvariants::FiniteTransforms(platform::Scene& scene) const {
    for (const platform::GameObject* object : scene.Objects()) {
        const platform::Transform& t = object->transform();
        const glm::quat& r = t.localRotation;
        // The values tested are local ones, so a bad parent is named itself and not through its
        // children.
        if (!Finite(t.localPosition) || !Finite(t.localScale) || !Finite(glm::vec3(r.x, r.y, r.z)) || !std::isfinite(r.w))
            return "finite transforms: \"" + object->Path() + "\" holds a non-finite value";
    }
    return "";
}

std::string MonkeyInvariants::ItemsInTheRoom(platform::Scene& scene, double dt) {
    const auto* level = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    const auto* items = scene.FindObjectOfType<GAME::Item::ItemFeature>();
    if (!level || !level->currentLevel) return "";
    // Measured once per level, as it was spawned: the basket flies far away later.
    if (_roomOf != level->currentLevel.Get()) {
        _roomOf = level->currentLevel.Get();
        _hasRoom = false;
        GrowRoom(level->currentLevel->transform(), _hasRoom, _roomLo, _roomHi);
        _roomLo -= glm::vec3(kRoomMargin);
        // Upwards the room gets both allowances: walls from y 0 to 2 give a range of -1 to 6.
        _roomHi += glm::vec3(kRoomMargin, kRoomMargin + kStackHeight, kRoomMargin);
        // Times belong to the level they were counted in; an item of the next level may have the
        // same path.
        _outside.clear();
    }
    if (!_hasRoom) return "";
    const glm::vec3 lo = _roomLo, hi = _roomHi;

    // Built afresh on each call: an item that is back inside, held or inactive is not copied over,
    // so its time starts again from zero.
    std::map<std::string, double> outside;
    for (const platform::GameObject* object : scene.Objects()) {
        const auto* item = object->GetComponent<GAME::Item::ItemRef>();
        if (!item || !object->activeInHierarchy()) continue;
        if (items && items->reference.Get() == item) continue; // under the finger: anywhere it is carried
        const glm::vec3 p = object->transform().position();
        if (glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi))) continue;
        const std::string path = object->Path();
        const double seconds = (_outside.count(path) ? _outside[path] : 0.0) + dt;
        // Only time out without a break counts, and exactly one second still passes. With dt 0.25
        // the fourth frame reaches 1.0 and is let through, the fifth reaches 1.25 and is reported.
        if (seconds > kLongestFlight)
            return "items in the room: \"" + path + "\" rests at " + Text(p) + ", outside the room " + Text(lo) + " to " + Text(hi);
        outside[path] = seconds;
    }
    _outside = std::move(outside);
    return "";
}

// A feature that is not in the scene counts as having its flag down.
std::string MonkeyInvariants::NoStuckFlags(platform::Scene& scene) const {
    if (const auto* f = scene.FindObjectOfType<GAME::DragAndDrop::DragAndDropFeature>(); f && f->IsDragging)
        return "no stuck flags: DragAndDropFeature.IsDragging is on with every finger up";
    if (const auto* f = scene.FindObjectOfType<GAME::ScrollBarUI::ScrollBarUIFeature>(); f && f->IsDragging)
        return "no stuck flags: ScrollBarUIFeature.IsDragging is on with every finger up";
    if (const auto* f = scene.FindObjectOfType<GAME::Item::ItemFeature>(); f && f->reference)
        return "no stuck flags: ItemFeature.reference names \"" + f->reference->gameObject().Path() + "\" with every finger up";
    if (const auto* f = scene.FindObjectOfType<CORE::UserInput::InputFeature>(); f && f->data.isPressed)
        return "no stuck flags: InputData.isPressed is on with every finger up";
    return "";
}

std::string MonkeyInvariants::ValidLevel(platform::Scene& scene) const {
    const auto* level = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    // Before the level feature has set itself up there is no state to judge.
    if (!level || !level->StartLevelInitialized) return "";
    // Going home takes the level away until another is chosen; a level marked as
    // started must be there.
    if (!level->currentLevel) {
        if (level->data.initialized) return "a valid level: a level is marked started and none is live";
        return "";
    }
    // Matched by name, since the live level is an instance of its own and not the list's entry;
    // empty entries are skipped.
    for (const auto& known : level->AllLevels)
        if (known && known->Name == level->currentLevel->Name) return "";
    return "a valid level: the live level \"" + level->currentLevel->Name + "\" is not in the level list";
}

} // namespace app
