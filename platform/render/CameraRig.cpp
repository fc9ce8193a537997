/*
 * Places the main camera after late update from the virtual camera with the highest priority. A
 * CameraState starts from that camera's transform, passes through its enabled extensions stage by
 * stage, and reaches the main camera only at the end. Without a main camera nothing runs, not even
 * CameraPlaced.
 */
#include "platform/render/CameraRig.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigExtension.h"
#include "platform/render/VirtualCamera.h"

namespace platform {
namespace {

void RunExtensions(VirtualCamera& camera, CameraRigStage stage, CameraState& state, float dt) {
    for (const auto& component : camera.gameObject().components()) {
        auto* extension = dynamic_cast<CameraRigExtension*>(component.get());
        if (extension && extension->IsActiveAndEnabled()) extension->PostPipelineStageCallback(camera, stage, state, dt);
    }
}

} // namespace

void CameraRig::Add(VirtualCamera& camera) {
    // Keeps one entry per camera; adding again moves it to the back, where it wins ties.
    Remove(camera);
    _cameras.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) { std::erase(_cameras, &camera); }

// On equal priority the last added wins: of 10, 10 and 5, the second leads. Null when the list is
// empty.
VirtualCamera* CameraRig::Leading() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras)
        if (!best || camera->priority >= best->priority) best = camera;
    return best;
}

void CameraRig::AfterLateUpdate() {
    Camera* main = Camera::Main(_scene);
    if (!main) return;
    const float dt = _scene.time.deltaTime;
    if (VirtualCamera* virtualCamera = Leading()) {
        const Transform& pose = virtualCamera->transform();
        CameraState state;
        // Body extensions work with the main camera's current rotation; the virtual camera's
        // replaces it before Aim.
        state.rawOrientation = main->transform().rotation();
        state.orthographicSize = virtualCamera->orthographicSize;

        state.rawPosition = pose.position();
        RunExtensions(*virtualCamera, CameraRigStage::Body, state, dt);
        state.rawOrientation = pose.rotation();
        RunExtensions(*virtualCamera, CameraRigStage::Aim, state, dt);
        RunExtensions(*virtualCamera, CameraRigStage::Noise, state, dt);
        RunExtensions(*virtualCamera, CameraRigStage::Finalize, state, dt);

        main->transform().SetPosition(state.rawPosition);
        main->transform().SetRotation(state.rawOrientation);
        main->orthographicSize = state.orthographicSize;
    }
    // Must follow the placement, so that velocity and CameraPlaced handlers see this frame's pose.
    main->RecordMotion(dt);
    CameraPlaced.Invoke();
}

} // namespace platform
