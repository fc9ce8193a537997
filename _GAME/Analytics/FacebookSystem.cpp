/*
 * Requests the social SDK's initialisation when the component starts and logs what its callbacks
 * report; they change no game state.
 */
#include "_GAME/Analytics/FacebookSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/services/SocialSdk.h"

namespace GAME {
namespace {

const char* Text(bool value) { return value ? "True" : "False"; }

} // namespace

void FacebookSystem::OnStart() {
    // Has to be set before Init is called, because InitCallback reads it and must find it even if
    // the SDK answers at once.
    _sdk = &scene().System<platform::SocialSdk>();
    // The SDK lives with the scene, this component may not: the callbacks check first.
    const platform::Ref<FacebookSystem> self(this);
    _sdk->Init([self] { if (self) self->InitCallback(); },
               [self](bool isGameShown) { if (self) self->OnHideUnity(isGameShown); });
    platform::Log::Info("FacebookManager: Init requested, AppId: " + _sdk->AppId());
}

void FacebookSystem::InitCallback() {
    platform::Log::Info(std::string("FacebookManager: InitCompleteCalled: IsLoggedIn='") + Text(_sdk->IsLoggedIn()) +
                        "' IsInitialized='" + Text(_sdk->IsInitialized()) + "'");
}

// Only logs the change; time and the pause state are left as they are.
void FacebookSystem::OnHideUnity(bool isGameShown) {
    platform::Log::Info(std::string("FacebookManager: Is game shown: ") + Text(isGameShown));
}

} // namespace GAME
