/*
 * Until start-up is done, Init only notes the frame; AfterLateUpdate completes it later, and
 * pauses are reported from then on.
 */
#include "platform/services/SocialSdk.h"

#include "platform/core/Scene.h"

namespace platform {

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) {
    _onInitComplete = std::move(onInitComplete);
    _onHide = std::move(onHide);
    if (!_initialized) _initFrame = _scene.time.frameCount;
    else if (_onInitComplete) _onInitComplete(); // already up: completes at once, like the SDK
}

void SocialSdk::AfterLateUpdate() {
    // An Init in frame 7 completes in frame 8; repeating it in 8 postpones that to 9.
    if (_initFrame < 0 || _scene.time.frameCount <= _initFrame) return;
    _initFrame = -1;
    _initialized = true;
    if (_onInitComplete) _onInitComplete();
}

void SocialSdk::OnApplicationPause(bool paused) {
    if (_initialized && _onHide) _onHide(!paused);
}

} // namespace platform
