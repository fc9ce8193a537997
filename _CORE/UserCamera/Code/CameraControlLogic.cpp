// CameraControlLogic
//   lifecycle and the frame ............ OnCreate, OnStart, OnDisable, OnUpdate, Initialize
//   level-event handlers ............... SetStartPos, CameraSetStartPosAndZoom, CameraEndLevelSetUp, ZoomToCharacter
//   the border ......................... ClampCamera
//   timed routines ..................... CameraPosLerpIE, CameraLevelZoomIE, ZoomToCharacterIE, ZoomIE
//   gestures ........................... Movement, Zoom, DoubleTapZoom, CameraEdgeMovement
#include "_CORE/UserCamera/Code/CameraControlLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_CORE/UserInput/Code/InputFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemTags.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace CORE::UserCamera {
namespace {

constexpr float kLevelMoveSeconds = 0.3f;   // start placement, close-up and return moves
constexpr float kCloseUpHoldSeconds = 4.0f; // from the start of the close-up to the return
constexpr float kStillDelta = 1e-10f;       // squared pixels: a finger that did not move
constexpr float kEdgeMargin = 300.0f;       // pixels from each screen edge, on a 1080-pixel-wide screen
constexpr float kReferenceWidth = 1080.0f;  // pixels: the phone width the margin was made for
constexpr float kEdgeSpeed = 5.0f;          // world units per second

// The lower bound is tested first, so it wins when the bounds cross.
float ClampLowerFirst(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

const std::string& TrashTag() {
    using Tags = GAME::Item::ItemTags::Tags;
    static const std::string tag{EnumNames(Tags::ItemTrash)[static_cast<std::size_t>(Tags::ItemTrash)]};
    return tag;
}

} // namespace

// --- lifecycle and the frame -------------------------------------------------------

void CameraControlLogic::OnCreate() {
    _inputFeature = Require<CORE::UserInput::InputFeature>();
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<CameraFeature>();
    _dragAndDropfeature = Require<GAME::DragAndDrop::DragAndDropFeature>();
    _scrollBarUIfeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _uiFeature = Require<GAME::Ui::UIFeature>();
    _characterFeature = FindObjectOfType<GAME::Character::CharacterFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _cameraMain = platform::Camera::Main(scene());
}

void CameraControlLogic::OnStart() {
    _feature->CameraLevelEndSetUpEvent.Add(this, &CameraControlLogic::CameraEndLevelSetUp);
    _feature->CameraLevelStartEvent.Add(this, &CameraControlLogic::CameraSetStartPosAndZoom);
    _feature->CameraSetStartPosAndZoomEvent.Add(this, &CameraControlLogic::SetStartPos);
    _feature->CameraZoomToCharacterEvent.Add(this, &CameraControlLogic::ZoomToCharacter);
}

void CameraControlLogic::OnDisable() {
    _feature->CameraLevelEndSetUpEvent.Remove(this, &CameraControlLogic::CameraEndLevelSetUp);
    _feature->CameraLevelStartEvent.Remove(this, &CameraControlLogic::CameraSetStartPosAndZoom);
    _feature->CameraSetStartPosAndZoomEvent.Remove(this, &CameraControlLogic::SetStartPos);
    _feature->CameraZoomToCharacterEvent.Remove(this, &CameraControlLogic::ZoomToCharacter);
}

void CameraControlLogic::OnUpdate() {
    Initialize();
    Movement();
    Zoom();
    DoubleTapZoom();
    CameraEdgeMovement();
}

void CameraControlLogic::Initialize() {
    if (_main->data.initialized) _virtualCamera = _feature->reference->virtualCamera;
}

const GAME::Level::LevelRef* CameraControlLogic::Level() const {
    return _levelFeature->currentLevel ? &*_levelFeature->currentLevel : nullptr;
}

bool CameraControlLogic::Blocked() const { return _inputFeature->data.isBlockedUI || _levelFeature->IsLevelDone; }

// --- level-event handlers ----------------------------------------------------------

void CameraControlLogic::SetStartPos() {
    const GAME::Level::LevelRef* level = Level();
    if (!_virtualCamera || !level) return;
    _virtualCamera->transform().SetPosition(level->StartPos);
    _virtualCamera->orthographicSize = level->StartZoom;
}

void CameraControlLogic::CameraSetStartPosAndZoom() {
    const GAME::Level::LevelRef* level = Level();
    if (!level) return;
    StartRoutine(CameraPosLerpIE(level->StartPos, kLevelMoveSeconds));
    StartRoutine(CameraLevelZoomIE(level->StartZoom, kLevelMoveSeconds));
}

void CameraControlLogic::CameraEndLevelSetUp() {
    const GAME::Level::LevelRef* level = Level();
    if (!level) return;
    StartRoutine(CameraPosLerpIE(level->StartPos, kLevelMoveSeconds));
    StartRoutine(CameraLevelZoomIE(level->LevelDoneZoom, _feature->EndZoomSensitivity));
}

void CameraControlLogic::ZoomToCharacter() {
    const GAME::Level::LevelRef* level = Level();
    if (!level) return;
    if (level->HaveSecondStage) StartRoutine(ZoomToCharacterIE());
    else CameraEndLevelSetUp();
}

// --- the border --------------------------------------------------------------------

glm::vec3 CameraControlLogic::ClampCamera(glm::vec3 position) {
    const GAME::Level::LevelRef* level = Level();
    if (!_virtualCamera || !level || !level->CameraBorder) return position;
    // The object's position, not the collider's own centre offset; the size of its
    // world box.
    const platform::BoxCollider& border = *level->CameraBorder;
    const glm::vec3 centre = border.transform().position();
    const glm::vec3 size = border.bounds().size();
    borderMinX = centre.x - size.x * 0.5f;
    borderMaxX = centre.x + size.x * 0.5f;
    borderMinY = centre.y - size.y * 0.5f;
    borderMaxY = centre.y + size.y * 0.5f;

    const float halfHeight = _virtualCamera->orthographicSize;
    const float halfWidth = halfHeight * _virtualCamera->aspect();
    // The border is the widest view, its width across the screen and its height up it,
    // centred on the border's x and y. The room's camera looks down at it from an angle,
    // so a step in world x or y moves the view along both screen axes: the view is held
    // inside in the screen's own axes (the camera's right and up), which for a camera
    // looking straight along z are world x and y. Depth does not change an orthographic
    // view, so z stays as it is.
    const glm::quat turn = _virtualCamera->transform().rotation();
    const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    const float det = right.x * up.y - right.y * up.x;
    if (std::abs(det) < 1e-4f) { // looking across the x-y plane: only world x and y are left
        position.x = ClampLowerFirst(position.x, borderMinX + halfWidth, borderMaxX - halfWidth);
        position.y = ClampLowerFirst(position.y, borderMinY + halfHeight, borderMaxY - halfHeight);
        return position;
    }
    const glm::vec2 offset(position.x - centre.x, position.y - centre.y);
    const float across = right.x * offset.x + right.y * offset.y;
    const float along = up.x * offset.x + up.y * offset.y;
    const float reachX = size.x * 0.5f - halfWidth, reachY = size.y * 0.5f - halfHeight;
    const float moveAcross = ClampLowerFirst(across, -reachX, reachX) - across;
    const float moveAlong = ClampLowerFirst(along, -reachY, reachY) - along;
    // The step in x and y that moves the view by that much across and up the screen.
    position.x += (up.y * moveAcross - right.y * moveAlong) / det;
    position.y += (right.x * moveAlong - up.x * moveAcross) / det;
    return position;
}

// --- timed routines ----------------------------------------------------------------
// Each step: end once the elapsed time reaches the duration, else add the frame time
// and apply k = clamp(elapsed / duration, 0, 1). The first step runs when started.

platform::Routine CameraControlLogic::CameraPosLerpIE(glm::vec3 endPos, float t) {
    if (!_virtualCamera) co_return;
    const glm::vec3 start = _virtualCamera->transform().position();
    for (float elapsed = 0.0f; elapsed < t;) {
        if (!_virtualCamera) co_return;
        elapsed += scene().time.deltaTime;
        const float k = std::clamp(elapsed / t, 0.0f, 1.0f);
        platform::Transform& pose = _virtualCamera->transform();
        pose.SetPosition(start + (endPos - start) * k);
        pose.SetPosition(ClampCamera(pose.position()));
        co_await platform::NextFrame{};
    }
}

platform::Routine CameraControlLogic::CameraLevelZoomIE(float endValueLerp, float t) {
    if (!_virtualCamera) co_return;
    const float start = _virtualCamera->orthographicSize;
    for (float elapsed = 0.0f; elapsed < t;) {
        if (!_virtualCamera) co_return;
        elapsed += scene().time.deltaTime;
        const float k = std::clamp(elapsed / t, 0.0f, 1.0f);
        float size = start + (endValueLerp - start) * k;
        // Held between the close-up and the end view; the position is left alone.
        if (const GAME::Level::LevelRef* level = Level()) size = ClampLowerFirst(size, level->MinZoom, level->LevelDoneZoom);
        _virtualCamera->orthographicSize = size;
        co_await platform::NextFrame{};
    }
}

platform::Routine CameraControlLogic::ZoomToCharacterIE() {
    const GAME::Level::LevelRef* level = Level();
    if (!level) co_return;
    StartRoutine(CameraLevelZoomIE(level->MinZoom, kLevelMoveSeconds));
    StartRoutine(CameraPosLerpIE(level->FocusEndPos, kLevelMoveSeconds));
    co_await platform::WaitForSeconds{kCloseUpHoldSeconds};
    CameraEndLevelSetUp();
}

platform::Routine CameraControlLogic::ZoomIE(float endValue) {
    if (!_virtualCamera) co_return;
    const float t = _feature->DoubleTapDetectOffsetSeconds;
    const float start = _virtualCamera->orthographicSize;
    for (float elapsed = 0.0f; elapsed < t;) {
        if (!_virtualCamera) co_return;
        elapsed += scene().time.deltaTime;
        const float k = std::clamp(elapsed / t, 0.0f, 1.0f);
        float size = start + (endValue - start) * k;
        if (const GAME::Level::LevelRef* level = Level()) size = ClampLowerFirst(size, level->MinZoom, level->MaxZoom);
        _virtualCamera->orthographicSize = size;
        platform::Transform& pose = _virtualCamera->transform();
        pose.SetPosition(ClampCamera(pose.position()));
        co_await platform::NextFrame{};
    }
}

// --- gestures ----------------------------------------------------------------------

// Where the camera goes so that the tapped spot comes to the centre of the view: the
// point of the main camera's plane under the pointer, slid along the line of sight to
// the virtual camera's own depth (z). An orthographic view is the same from anywhere
// on that line, and keeping z keeps the border clamp, which works in x and y, true to
// what is on screen.
glm::vec3 CameraControlLogic::TapTarget(glm::vec2 pointer) const {
    const glm::vec3 onPlane = _cameraMain->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    const glm::vec3 forward = _cameraMain->transform().forward();
    if (std::abs(forward.z) < 1e-4f) return onPlane; // looking across z: any depth will do
    return onPlane + forward * ((_virtualCamera->transform().position().z - onPlane.z) / forward.z);
}

// One finger pans: the camera moves against the finger, so the room follows it.
void CameraControlLogic::Movement() {
    const platform::Input& input = scene().input;
    if (input.touchCount() != 1 || _dragAndDropfeature->IsDragging || Blocked()) {
        _feature->IsCameraMoving = false;
        return;
    }
    CameraSettings& settings = *_feature->settings;
    settings.TouchA = input.touches()[0];
    const glm::vec2 delta = settings.TouchA.deltaPosition;
    if (glm::dot(delta, delta) < kStillDelta || !_virtualCamera) return;

    platform::Transform& pose = _virtualCamera->transform();
    const glm::vec3 p = pose.position();
    const float s = settings.MovementSensitivity; // world units per pixel, whatever the zoom
    pose.SetPosition(ClampCamera({p.x - delta.x * s, p.y - delta.y * s, p.z}));
    _uiFeature->HideDragAndDropTextEvent.Invoke();
    if (glm::length(_cameraMain->velocity()) > 0.0f) _feature->IsCameraMoving = true;
}

// Two fingers pinch: spreading them makes the view closer. A world drag of an item
// does not stop it; a drag from the item bar does.
void CameraControlLogic::Zoom() {
    const platform::Input& input = scene().input;
    const GAME::Level::LevelRef* level = Level();
    if (!_virtualCamera || !level || _scrollBarUIfeature->IsDragging || Blocked() || input.touchCount() != 2) return;
    CameraSettings& settings = *_feature->settings;
    settings.TouchA = input.touches()[0];
    settings.TouchB = input.touches()[1];
    settings.TouchADir = settings.TouchA.position - settings.TouchA.deltaPosition;
    settings.TouchBDir = settings.TouchB.position - settings.TouchB.deltaPosition;
    settings.DistBtwTouchesPos = glm::distance(settings.TouchA.position, settings.TouchB.position);
    settings.DistBtwTouchesDir = glm::distance(settings.TouchADir, settings.TouchBDir);

    const float spread = settings.DistBtwTouchesPos - settings.DistBtwTouchesDir;
    _virtualCamera->orthographicSize = ClampLowerFirst(
        _virtualCamera->orthographicSize - spread * settings.ZoomSensitivity, level->MinZoom, level->MaxZoom);
    platform::Transform& pose = _virtualCamera->transform();
    pose.localPosition = ClampCamera(pose.localPosition);
}

// A second press within DoubleTapDetectOffsetSeconds of the first toggles between the
// level's closest and widest zoom and brings the tapped spot to the middle.
void CameraControlLogic::DoubleTapZoom() {
    if (!_virtualCamera || _scrollBarUIfeature->IsDragging || Blocked()) {
        _tapFireTime = 0.0f;
        _firstTap = false; // a completed tap waits for the block to lift
        return;
    }
    const platform::Input& input = scene().input;
    if (_firstTap) {
        _tapFireTime += scene().time.deltaTime;
    } else if (_secondTap) {
        if (const GAME::Level::LevelRef* level = Level()) {
            const float midpoint = (level->MaxZoom + level->MinZoom) * 0.5f;
            StartRoutine(ZoomIE(_virtualCamera->orthographicSize < midpoint ? level->MaxZoom : level->MinZoom));
            const glm::vec2 pointer = input.mousePosition();
            StartRoutine(CameraPosLerpIE(TapTarget(pointer), _feature->DoubleTapDetectOffsetSeconds));
        }
        _tapFireTime = 0.0f;
        _secondTap = false;
        _firstTap = false;
    }

    // Any press counts: the first finger of a pan, the press that picks up an item.
    if (input.GetMouseButtonDown(0)) {
        if (!_firstTap) {
            _firstTap = true;
        } else {
            _secondTap = true;
            _firstTap = false;
        }
    }

    if (_tapFireTime >= _feature->DoubleTapDetectOffsetSeconds) {
        _tapFireTime = 0.0f;
        _secondTap = false;
        _firstTap = false;
    }
}

// While rubbish is under the finger near a screen edge, the camera scrolls that way;
// a corner scrolls horizontally. The view is clamped every frame of such a drag.
void CameraControlLogic::CameraEdgeMovement() {
    const platform::Input& input = scene().input;
    if (!_itemFeature->reference || _itemFeature->reference->gameObject().tag != TrashTag() || input.touchCount() < 1)
        return;
    if (!_virtualCamera) return;

    const glm::vec2 p = input.touches()[0].position;
    const glm::vec2 screen = input.screenSize();
    // The margin grows and shrinks with the screen: a fixed 300 pixels would cover the
    // whole width of a 540-pixel window and scroll at every drag.
    const float margin = kEdgeMargin * screen.x / kReferenceWidth;
    glm::vec3 direction{0.0f};
    if (p.x > screen.x - margin) direction = {1, 0, 0};
    else if (p.x < margin) direction = {-1, 0, 0};
    else if (p.y > screen.y - margin) direction = {0, 1, 0};
    else if (p.y < margin) direction = {0, -1, 0};

    platform::Transform& pose = _virtualCamera->transform();
    glm::vec3 position = pose.position() + direction * scene().time.deltaTime * kEdgeSpeed;
    pose.SetPosition(ClampCamera(position));
}

} // namespace CORE::UserCamera
