#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "_GAME/Level/LevelButtonWithTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform { class BoxCollider; }
namespace GAME::Item { class SnapRef; }
namespace GAME::Basket { class BasketRef; }
namespace GAME::Character { class CharacterRef; }
namespace GAME::ScrollBarUI { class UIItemRef; }

namespace GAME::Level {

// Root component of a level template: every per-level value the subsystems read.
// Authored; only `FocusEndPos` is ever written, on the live instance.
class LevelRef final : public platform::Component {
public:
    bool HaveSecondStage = false;                          // the level has the material stage
    platform::Ref<platform::GameObject> GO;                // declared; unused
    platform::Ref<platform::Transform> LevelT;             // parent of items dragged in from the bar
    platform::Ref<platform::Transform> LevelBottomT;       // declared; unused
    platform::Ref<platform::Transform> SpawnPos;           // the root is moved here after instantiation
    platform::Ref<platform::Transform> LevelTopPos;        // declared; unused
    std::vector<platform::Ref<GAME::Item::SnapRef>> Snaps; // the level's snap places
    std::vector<LevelButtonWithTarget> ChangeMaterialButtonWithTargetRefs;
    std::string Name;                                      // identifies the level
    platform::Ref<platform::BoxCollider> CameraBorder;     // area the camera view stays inside
    platform::Ref<GAME::Basket::BasketRef> Basket;
    glm::vec3 StartPos{0.0f};                              // camera position at start and end
    glm::vec3 FocusEndPos{0.0f};                           // camera close-up on the character
    glm::vec4 Background{0.5f, 0.5f, 0.5f, 1.0f};         // camera background colour
    float StartZoom = 5.0f;                                // orthographic size at start
    float MaxZoom = 7.0f;
    float MinZoom = 3.0f;                                  // also the close-up size
    float LevelDoneZoom = 5.0f;
    float CameraMinPosX = 0.0f;                            // declared; unused
    float CameraMaxPosX = 0.0f;
    float CameraMinPosY = 0.0f;
    float CameraMaxPosY = 0.0f;
    bool IsLevelLocked = false;                            // declared; progress lives in the record
    bool IsCurrentLevel = false;
    bool IsLastLevel = false;
    platform::Ref<GAME::Character::CharacterRef> Character;
    std::vector<platform::Ref<GAME::ScrollBarUI::UIItemRef>> ScrollBarUiItems; // bar entries, in order

    REFLECT(LevelRef, HaveSecondStage, GO, LevelT, LevelBottomT, SpawnPos, LevelTopPos, Snaps,
            ChangeMaterialButtonWithTargetRefs, Name, CameraBorder, Basket, StartPos, FocusEndPos, Background,
            StartZoom, MaxZoom, MinZoom, LevelDoneZoom, CameraMinPosX, CameraMaxPosX, CameraMinPosY, CameraMaxPosY,
            IsLevelLocked, IsCurrentLevel, IsLastLevel, Character, ScrollBarUiItems)
};

} // namespace GAME::Level
