/*
 * Fills the run-time volumes, which are zero until then, before SoundControllerLogic's start
 * requests the first clip, whose loudness depends on them.
 */
#include "_CORE/Sound/Code/StoreSoundLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"

namespace CORE::Sound {

void StoreSoundLogic::OnCreate() {
    _feature = Require<SoundFeature>();
    InitDefaultSettings();
}

void StoreSoundLogic::InitDefaultSettings() {
    _feature->data.sounds.clear();
    _feature->data.currentSoundVolume = _feature->settings->soundVolume;
    _feature->data.currentMusicVolume = _feature->settings->musicVolume;
}

} // namespace CORE::Sound
