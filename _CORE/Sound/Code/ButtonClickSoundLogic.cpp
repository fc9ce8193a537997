/*
 * Turns a button click from the event system into a play request on SoundFeature, which
 * SoundsLogic answers. The subscription is made at start and undone at disable.
 */
#include "_CORE/Sound/Code/ButtonClickSoundLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace CORE::Sound {

void ButtonClickSoundLogic::OnCreate() { _soundFeature = Require<SoundFeature>(); }

void ButtonClickSoundLogic::OnStart() {
    scene().System<platform::EventSystem>().onButtonClick.Add(this, &ButtonClickSoundLogic::PlayClick);
    _listening = true;
}

void ButtonClickSoundLogic::OnDisable() {
    // A disable that comes before start, or a second one, has nothing to undo.
    if (!_listening) return;
    if (auto* events = platform::EventSystem::Current(scene()))
        events->onButtonClick.Remove(this, &ButtonClickSoundLogic::PlayClick);
    _listening = false;
}

void ButtonClickSoundLogic::PlayClick() { _soundFeature->events.OnPlaySound.Invoke(ClickSound); }

} // namespace CORE::Sound
