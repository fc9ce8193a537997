#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/SceneSystem.h"

namespace platform {

class Scene;

// The social network SDK of one scene, got with scene.System<SocialSdk>(): start-up
// only. Init completes asynchronously, in the frame after the one that asked, as a
// real SDK's does after its network round trip; from then on the hide callback
// tells whether the game is shown whenever the application is paused (the window
// minimised) or resumes. Nobody logs in: there is no login, sharing or events.
class SocialSdk final : public SceneSystem {
public:
    explicit SocialSdk(Scene& scene) : _scene(scene) {}

    // From the services configuration, never from code.
    void Configure(std::string appId) { _appId = std::move(appId); }
    const std::string& AppId() const { return _appId; }

    // A second Init before the first completed replaces its callbacks.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHide);
    bool IsInitialized() const { return _initialized; }
    bool IsLoggedIn() const { return false; }

    void AfterLateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    Scene& _scene;
    std::string _appId;
    std::function<void()> _onInitComplete;
    std::function<void(bool)> _onHide;
    std::int64_t _initFrame = -1; // frame of the pending Init, or -1
    bool _initialized = false;
};

} // namespace platform
