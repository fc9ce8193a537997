#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "_GAME/Item/CollisionCatcher.h"
#include "_GAME/Item/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"

namespace GAME::Item {

// On every movable object: rubbish inside a level template and furnishing items made
// from bar entries. The drags expect it on the same object as the collider their rays hit.
class ItemRef final : public platform::Component {
public:
    std::int32_t GuidId = 0;               // in "Level 1" the rubbish list is sorted by it
    float RotationOffsetForward = 0.0f;    // world units: rotation ray towards world -z
    float RotationOffsetRight = 0.0f;      // towards world -x
    float RotationOffsetLeft = 0.0f;       // towards world +x
    float RotationOffsetBack = 0.0f;       // towards world +z
    bool CanBeMovement = true;             // the room drag may pick it up
    bool CanPlace = true;                  // result of its last placement indication
    bool CanRotate = true;                 // turned by the rotation rays
    bool ItemOnTheRightPlace = false;      // sits on, or is being drawn onto, a snap place
    bool FlipOnY = false;                  // every rotation result turned by 180 degrees
    platform::Ref<platform::Transform> SnapPos;               // authored; nothing reads it
    ItemType Type = ItemType::OnlySnaps;                      // authored: the item's own kind
    platform::PoolVector<ItemType> CanIteractionWithType;     // kinds it may stand on or overlap
    platform::Ref<platform::BoxCollider> BoxCollider;         // a trigger while dragged, solid otherwise
    platform::Ref<platform::Transform> Transform;             // what every item logic moves, turns and scales
    platform::Ref<::GAME::Item::CollisionCatcher> CollisionCatcher; // forwards the collider's trigger callbacks
    platform::Ref<platform::Outline> OutlineShader;           // placement indication and rubbish colours
    platform::PoolVector<platform::Ref<platform::Material>> EmmitionMaterials; // emission reset to black at clean-up start
    platform::PoolVector<platform::Ref<platform::MeshRenderer>> MeshRenderers; // their materials pulse while rubbish
    platform::PoolVector<platform::Ref<platform::SkinnedMeshRenderer>> SkinnedMeshRenderers; // used when MeshRenderers is empty
    glm::vec3 StartPos{0.0f};              // world position when the room drag picked it up
    glm::vec3 StartRot{0.0f};              // world Euler angles (degrees) at the same moment

    REFLECT(ItemRef, GuidId, RotationOffsetForward, RotationOffsetRight, RotationOffsetLeft, RotationOffsetBack,
            CanBeMovement, CanPlace, CanRotate, ItemOnTheRightPlace, FlipOnY, SnapPos, Type, CanIteractionWithType,
            BoxCollider, Transform, CollisionCatcher, OutlineShader, EmmitionMaterials, MeshRenderers,
            SkinnedMeshRenderers, StartPos, StartRot)
};

} // namespace GAME::Item
