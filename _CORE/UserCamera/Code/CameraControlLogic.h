#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace CORE::Main { class MainFeature; }
namespace CORE::UserInput { class InputFeature; }
namespace GAME::DragAndDrop { class DragAndDropFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::Level { class LevelFeature; class LevelRef; }
namespace GAME::Ui { class UIFeature; }
namespace GAME::Character { class CharacterFeature; }
namespace GAME::Item { class ItemFeature; }

namespace CORE::UserCamera {

class CameraFeature;

// Moves the rig's virtual camera: the placements driven by level events (spawned,
// restarted, won), the clamp that keeps the view inside the level's camera border,
// the timed moves and zooms, and the touch gestures. Every frame, in this order:
// Initialize, then the gestures Movement (one-finger pan), Zoom (pinch),
// DoubleTapZoom and CameraEdgeMovement (scrolling while rubbish is dragged near an
// edge). Level values are read from the current level when they are used.
//
// Timed routines are never stopped: a new one runs alongside an older one and both
// write each frame until they end; within a frame the one stepped last wins.
class CameraControlLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    // --- handlers of CameraFeature's slots -----------------------------------------
    void SetStartPos();              // at once: StartPos and StartZoom
    void CameraSetStartPosAndZoom(); // 0.3 s to StartPos and StartZoom
    void CameraEndLevelSetUp();      // 0.3 s to StartPos, EndZoomSensitivity s to LevelDoneZoom
    void ZoomToCharacter();          // the win: close-up first in levels with a second stage

    // `position` moved so that the view (the virtual camera's orthographic size and
    // lens aspect) stays inside the current level's camera border, taken as a view
    // centred on the border's x and y, as wide and tall as the border, in the screen's
    // own axes (world x and y for a camera looking along z); z unchanged. Where the
    // view is wider or taller than the border, its left or bottom edge meets the border's.
    glm::vec3 ClampCamera(glm::vec3 position);

    REFLECT(CameraControlLogic)

private:
    void Initialize();
    void Movement();
    void Zoom();
    void DoubleTapZoom();
    void CameraEdgeMovement();

    platform::Routine CameraPosLerpIE(glm::vec3 endPos, float t);
    platform::Routine CameraLevelZoomIE(float endValueLerp, float t);
    platform::Routine ZoomToCharacterIE();
    platform::Routine ZoomIE(float endValue);

    const GAME::Level::LevelRef* Level() const; // the live level, or none between levels
    bool Blocked() const;                        // a press on the interface, or the level is won
    glm::vec3 TapTarget(glm::vec2 pointer) const;

    CORE::UserInput::InputFeature* _inputFeature = nullptr;
    CORE::Main::MainFeature* _main = nullptr;
    CameraFeature* _feature = nullptr;
    GAME::DragAndDrop::DragAndDropFeature* _dragAndDropfeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUIfeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Ui::UIFeature* _uiFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr; // looked up with the others; not used further
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    platform::Ref<platform::Camera> _cameraMain;        // taken at creation
    platform::Ref<platform::VirtualCamera> _virtualCamera; // set once the main start-up is done

    // Double tap: a first press opens a window of DoubleTapDetectOffsetSeconds; a
    // second press inside it completes the tap, and the zoom starts a frame later.
    float _tapFireTime = 0.0f; // seconds since the first press
    bool _secondTap = false;
    bool _firstTap = false;

    // The border of the last ClampCamera, world units.
    float borderMinX = 0.0f;
    float borderMaxX = 0.0f;
    float borderMinY = 0.0f;
    float borderMaxY = 0.0f;
};

} // namespace CORE::UserCamera
