#pragma once

namespace platform {

class GameObject;

// A subsystem that the frame calls at fixed points: physics, the camera rig, the
// renderer, the device services. Systems are owned elsewhere and registered with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void ProcessInput() {}              // phase 1, once the backend filled the input
    virtual void StepPhysics(float /*dt*/) {}   // phase 3, after OnFixedUpdate of all
    virtual void AfterLateUpdate() {}           // phase 7, camera rig
    virtual void Render() {}                    // phase 8, window backend only
    virtual void OnObjectRemoved(GameObject& /*object*/) {} // before its memory goes
    // Application events, after every component has had them (device services flush here).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

} // namespace platform
