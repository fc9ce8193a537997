#pragma once

#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/core/Slot.h"

namespace platform {

class Scene;
class VirtualCamera;

// Places the main camera after late update, from the leading virtual camera:
//   body      position = the virtual camera's world position
//   aim       rotation = the virtual camera's world rotation
//   noise     nothing of its own
//   finalize  the lens is taken as it stands
// After each stage the extensions on the virtual camera's object run, in component
// order. The main camera then takes the state at once (no damping: the logic that
// moves the virtual camera does its own easing), and measures its velocity. Then
// `CameraPlaced` runs, still before the frame is drawn.
class CameraRig final : public SceneSystem {
public:
    explicit CameraRig(Scene& scene) : _scene(scene) {}

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // The enabled virtual camera with the highest priority; among equals the one
    // enabled last. None when there is no live virtual camera.
    VirtualCamera* Leading() const;

    void AfterLateUpdate() override;

    // The main camera stands where this frame shows it: widgets kept over points of
    // the room are placed here, or they would trail every camera move by a frame.
    Slot<> CameraPlaced;

private:
    Scene& _scene;
    std::vector<VirtualCamera*> _cameras; // enabled ones, in the order they were enabled
};

} // namespace platform
