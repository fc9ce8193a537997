#include "_GAME/Item/ItemRotationLogic.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

namespace GAME::Item {
namespace {

constexpr float kRayLift = 0.3f;   // world units above the item's position, along its up
constexpr float kTurnTime = 0.3f;  // seconds

struct RotationRow {
    glm::vec3 direction;                // fixed world axis, not the item's own
    float ItemRef::*length;
    float heading;                      // degrees about y
    float flippedHeading;               // with FlipOnY
};

// The +z row turns the item like the -z row, not the opposite way.
const std::array<RotationRow, 4> kRows{{
    {{0.0f, 0.0f, -1.0f}, &ItemRef::RotationOffsetForward, 180.0f, 0.0f},
    {{-1.0f, 0.0f, 0.0f}, &ItemRef::RotationOffsetRight, -90.0f, 90.0f},
    {{1.0f, 0.0f, 0.0f}, &ItemRef::RotationOffsetLeft, 90.0f, -90.0f},
    {{0.0f, 0.0f, 1.0f}, &ItemRef::RotationOffsetBack, 180.0f, 0.0f},
}};
constexpr float kNoHitHeading = 0.0f;
constexpr float kNoHitFlippedHeading = 180.0f;

const std::string& ItemTag() {
    static const std::string tag{EnumNames(ItemTags::Tags::Item)[static_cast<std::size_t>(ItemTags::Tags::Item)]};
    return tag;
}

} // namespace

void ItemRotationLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<ItemFeature>();
}

void ItemRotationLogic::OnFixedUpdate() {
    if (!_main->data.initialized || !_feature->reference) return;
    RotationRay();
}

void ItemRotationLogic::RotationRay() {
    ItemRef& item = *_feature->reference;
    if (!item.CanRotate) return;
    platform::Transform& body = *item.Transform;
    const glm::vec3 origin = body.position() + kRayLift * body.up();

    float heading = item.FlipOnY ? kNoHitFlippedHeading : kNoHitHeading;
    for (const RotationRow& row : kRows) {
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(scene(), origin, row.direction, item.*row.length, _feature->RotationLayer, hit))
            continue;
        // Anything else within reach holds the item as it is; later rays are not tried.
        if (!hit.collider || hit.collider->gameObject().tag != ItemTag()) return;
        heading = item.FlipOnY ? row.flippedHeading : row.heading;
        break;
    }

    // A new tween every step, also when the heading is already reached.
    const glm::vec3 local = body.localEulerAngles();
    platform::tween::Rotate(body, glm::vec3(local.x, heading, local.z), kTurnTime);
}

} // namespace GAME::Item
