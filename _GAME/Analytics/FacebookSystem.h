#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform { class SocialSdk; }

namespace GAME {

// Starts the social network SDK once, at start, and logs its callbacks. Nothing else
// is done with it: no login, no sharing, no events.
class FacebookSystem final : public platform::Component {
public:
    void OnStart() override;

    REFLECT(FacebookSystem)

private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);

    platform::SocialSdk* _sdk = nullptr;
};

} // namespace GAME
