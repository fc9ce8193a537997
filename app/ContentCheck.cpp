/*
 * Looks through the level templates of a loaded scene and gathers one line of text per problem
 * found. Run takes the level list and the virtual camera from the scene, settles a name for each
 * level present and passes it to CheckLevel, which appends to the shared list part by part:
 * rubbish, basket, bar, camera border, material stage. Border does the geometry for the camera
 * part. A problem in one part does not stop the others, so a single run shows them together.
 */
#include "app/ContentCheck.h"

#include <cstddef>
#include <functional>
#include <set>

#include <glm/glm.hpp>

#include "_GAME/Basket/BasketRef.h"
#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemTags.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/VirtualCamera.h"

namespace app {
namespace {

constexpr float kTolerance = 0.01f; // world units: rounding in authored positions

// The tag is read from the enum's own name table, so it follows a renaming of the enumerator. The
// value serves as an index, which holds only while the names are listed in value order from zero.
std::string TrashTag() {
    const auto names = EnumNames(GAME::Item::ItemTags::Tags{});
    return std::string(names[static_cast<std::size_t>(GAME::Item::ItemTags::Tags::ItemTrash)]);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Depth first, the object before its children, so problems come out in hierarchy order.
void Walk(const platform::GameObject& object, const std::function<void(const platform::GameObject&)>& visit) {
    visit(object);
    for (const platform::Transform* child : object.transform().children()) Walk(child->gameObject(), visit);
}

// Climbs the parent chain up to the root. An object counts as inside itself, because the climb
// starts at its own transform.
bool InsideOf(const platform::GameObject& object, const platform::GameObject& ancestor) {
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The camera moves in its own x/y (its z is locked) inside the border's rectangle,
// turned as the virtual camera is.
struct Border {
    float minX = 0, maxX = 0, minY = 0, maxY = 0, z = 0;
    glm::vec3 right{1, 0, 0}, up{0, 1, 0};

    // Some camera position and zoom the border allows shows `p`.
    bool Shows(const glm::vec3& p, float minZoom, float maxZoom) const {
        // Tries three zooms and, for each that fits, a grid of 25 by 25 camera positions spread
        // from one end of the allowed range to the other.
        constexpr int kSteps = 24;
        for (const float zoom : {minZoom, (minZoom + maxZoom) * 0.5f, maxZoom}) {
            // Zoom is half the height of the view. At zoom 4 and aspect 0.5625, hw is 2.25, so in
            // a border from x -5 to 5 the camera's centre may run from -2.75 to 2.75.
            const float hh = zoom, hw = zoom * ContentCheck::kAspect;
            const float x0 = minX + hw, x1 = maxX - hw, y0 = minY + hh, y1 = maxY - hh;
            if (x0 > x1 + kTolerance || y0 > y1 + kTolerance) continue; // this zoom does not fit
            for (int i = 0; i <= kSteps; ++i)
                for (int j = 0; j <= kSteps; ++j) {
                    const glm::vec3 c{x0 + (x1 - x0) * static_cast<float>(i) / kSteps,
                                      y0 + (y1 - y0) * static_cast<float>(j) / kSteps, z};
                    // Only the offsets along the camera's right and up count; the distance along
                    // the viewing direction drops out, as in an orthographic view.
                    const glm::vec3 d = p - c;
                    if (std::abs(glm::dot(d, right)) <= hw + kTolerance && std::abs(glm::dot(d, up)) <= hh + kTolerance)
                        return true;
                }
        }
        // Also the answer when none of the three zooms fits inside the border, whatever the point.
        return false;
    }
};

// The camera may be null; the border then keeps the world's x and y as its axes.
void CheckLevel(const GAME::Level::LevelRef& level, const std::string& name, const platform::VirtualCamera* camera,
                const std::string& trashTag, std::vector<std::string>& problems) {
    auto problem = [&](const std::string& what) { problems.push_back(name + ": " + what); };
    const platform::GameObject& root = level.gameObject();

    // --- rubbish ----------------------------------------------------------------------
    Walk(root, [&](const platform::GameObject& object) {
        // Tag and GuidId must agree: one without the other is reported, and an item with neither
        // passes as furniture. A tagged object without an ItemRef gets only the first message.
        const auto* item = object.GetComponent<GAME::Item::ItemRef>();
        const bool tagged = object.tag == trashTag;
        if (tagged && !item) problem("rubbish " + Quoted(object.name) + " has no ItemRef");
        if (!item) return;
        // Only rubbish carries a GuidId (the guide's order); furniture has none.
        if (!tagged && item->GuidId != 0) problem("rubbish " + Quoted(object.name) + " has no " + trashTag + " tag");
        if (tagged && item->GuidId == 0) problem("rubbish " + Quoted(object.name) + " has no GuidId");
    });
    if (!level.Basket) problem("has no basket");

    // --- the bar and its places -------------------------------------------------------
    std::size_t places = 0;
    // Counts the places open to bar items. Empty references are left out, and so are places on the
    // basket or below it.
    for (const auto& place : level.Snaps) {
        if (!place || !place->Transform) continue;
        if (level.Basket && InsideOf(place->gameObject(), level.Basket->gameObject())) continue;
        ++places;
    }
    // Bar items that need a snap place. With 3 places and 5 such items, the fourth and fifth are
    // reported, in bar order; items are not matched to particular places.
    std::size_t needPlaces = 0;
    for (const auto& entry : level.ScrollBarUiItems) {
        if (!entry) {
            problem("a bar entry is missing");
            continue;
        }
        const std::string entryName = Quoted(entry->gameObject().name);
        if (!entry->ItemPrefab) {
            problem("bar entry " + entryName + " has no item");
            continue;
        }
        if (entry->ItemPrefab->Type != GAME::Item::ItemType::OnlySnaps) continue;
        // Every snap place takes any item, once: one free place per item.
        if (++needPlaces > places) problem("bar item " + entryName + " has no snap place that accepts it");
    }

    // --- the camera border --------------------------------------------------------------
    if (!level.CameraBorder) {
        problem("has no camera border");
    } else {
        const platform::BoxCollider& box = *level.CameraBorder;
        const glm::vec3 centre = box.transform().position();
        const glm::vec3 size = box.bounds().size();
        // A centre at x 1 with size 10 gives edges -4 and 6. The depth comes from the start
        // position.
        Border border{centre.x - size.x * 0.5f, centre.x + size.x * 0.5f, centre.y - size.y * 0.5f,
                      centre.y + size.y * 0.5f, level.StartPos.z};
        if (camera) {
            border.right = camera->transform().right();
            border.up = camera->transform().up();
        }
        // Here the basket's own places are tested too, unlike in the count above.
        for (const auto& place : level.Snaps) {
            if (!place || !place->Transform) continue;
            if (!border.Shows(place->Transform->position(), level.MinZoom, level.MaxZoom))
                problem("snap place " + Quoted(place->gameObject().name) + " is outside the camera border");
        }
        // The whole start view must lie in the border: StartZoom 8 gives hh 8 and hw 4.5, so with
        // StartPos.x 0 the border must reach from -4.5 to 4.5, within the tolerance.
        const float hh = level.StartZoom, hw = level.StartZoom * ContentCheck::kAspect;
        const glm::vec3 s = level.StartPos;
        if (s.x - hw < border.minX - kTolerance || s.x + hw > border.maxX + kTolerance ||
            s.y - hh < border.minY - kTolerance || s.y + hh > border.maxY + kTolerance)
            problem("the start view shows the void beyond the camera border");
    }

    // --- the material stage --------------------------------------------------------------
    if (level.HaveSecondStage && level.ChangeMaterialButtonWithTargetRefs.empty())
        problem("has the material stage and no overlay buttons");
    // Counted from 1, so that a button without a target can still be found in the list. One button
    // can give two lines, as its two checks are separate.
    int number = 0;
    for (const auto& button : level.ChangeMaterialButtonWithTargetRefs) {
        ++number;
        const std::string which = "overlay button " + std::to_string(number) +
                                  (button.TargetObject ? " (" + Quoted(button.TargetObject->name) + ")" : "");
        if (!button.TargetObject) problem(which + " has no object to change");
        if (!button.ButonRef || button.ButonRef->ChangeMaterialItemRefs.empty()) problem(which + " has no choices");
    }
}

} // namespace

std::vector<std::string> ContentCheck::Run(platform::Scene& scene) {
    std::vector<std::string> problems;
    const auto* levels = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    if (!levels) return {"content: no level feature in the scene"};
    if (levels->AllLevels.empty()) return {"content: the level list is empty"};
    const auto* camera = scene.FindObjectOfType<platform::VirtualCamera>();
    const std::string trashTag = TrashTag();
    // Holds the names as authored, without the suffix added below, so a third level of the same
    // name is reported just as the second is.
    std::set<std::string> seen;
    int number = 0;
    for (const auto& level : levels->AllLevels) {
        // Missing levels are counted too, which keeps the numbers equal to the places in the list.
        ++number;
        if (!level) {
            problems.push_back("level " + std::to_string(number) + " of the list: missing");
            continue;
        }
        // A level without a name of its own is named by its place in the list.
        const std::string place = "level " + std::to_string(number) + " of the list";
        std::string name = level->Name;
        if (name.empty()) {
            name = place;
            problems.push_back(name + ": has no name");
        } else if (!seen.insert(name).second) {
            name += " (" + place + ")";
            problems.push_back(name + ": the name of an earlier level too");
        }
        CheckLevel(*level, name, camera, trashTag, problems);
    }
    return problems;
}

} // namespace app
