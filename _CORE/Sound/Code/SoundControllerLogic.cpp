/*
 * Keeps background music going by polling: an update that finds the current clip ended draws
 * another and requests it through the feature's OnPlaySound, which SoundsLogic answers. The sounds
 * for player actions arrive as events on the same feature but start their audio source directly,
 * without that request. SoundFeature holds the shared state, CurrentSound and PrevSound, so this
 * component keeps only pointers.
 */
#include "_CORE/Sound/Code/SoundControllerLogic.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace CORE::Sound {

void SoundControllerLogic::OnCreate() {
    _soundFeature = Require<SoundFeature>();
    _levelFeature = FindObjectOfType<GAME::Level::LevelFeature>();
}

void SoundControllerLogic::OnStart() {
    _soundFeature->PlayPickUpItemSoundEvent.Add(this, &SoundControllerLogic::PlayPickUpItemSound);
    _soundFeature->PlayInstallItemSoundEvent.Add(this, &SoundControllerLogic::PlayInstallItemSound);
    _soundFeature->PlaySnapItemSoundEvent.Add(this, &SoundControllerLogic::PlaySnapItemSound);
    _soundFeature->PlayTrashInBasketSoundEvent.Add(this, &SoundControllerLogic::PlayTrashInBasketSound);
    _soundFeature->PlayChoiceAppliedSoundEvent.Add(this, &SoundControllerLogic::PlayChoiceAppliedSound);
    _soundFeature->PlayLevelWinSoundEvent.Add(this, &SoundControllerLogic::PlayLevelWinSound);
    _soundFeature->SetVolumeEvent.Add(this, &SoundControllerLogic::SetStartVolume);
    // SoundsLogic subscribes at creation, so this first request, made at start, already has its
    // listener. With no clips CurrentSound stays empty, and no music is requested here or in later
    // updates.
    _soundFeature->CurrentSound = ReturnRandomSound();
    if (_soundFeature->CurrentSound) _soundFeature->events.OnPlaySound.Invoke(_soundFeature->CurrentSound);
}

// Mirrors the subscriptions made at start one for one; a handler added there needs its removal
// here.
void SoundControllerLogic::OnDisable() {
    _soundFeature->PlayPickUpItemSoundEvent.Remove(this, &SoundControllerLogic::PlayPickUpItemSound);
    _soundFeature->PlayInstallItemSoundEvent.Remove(this, &SoundControllerLogic::PlayInstallItemSound);
    _soundFeature->PlaySnapItemSoundEvent.Remove(this, &SoundControllerLogic::PlaySnapItemSound);
    _soundFeature->PlayTrashInBasketSoundEvent.Remove(this, &SoundControllerLogic::PlayTrashInBasketSound);
    _soundFeature->PlayChoiceAppliedSoundEvent.Remove(this, &SoundControllerLogic::PlayChoiceAppliedSound);
    _soundFeature->PlayLevelWinSoundEvent.Remove(this, &SoundControllerLogic::PlayLevelWinSound);
    _soundFeature->SetVolumeEvent.Remove(this, &SoundControllerLogic::SetStartVolume);
}

void SoundControllerLogic::OnUpdate() { PlayRandomSound(); }

void SoundControllerLogic::PlayRandomSound() {
    SoundFeature& f = *_soundFeature;
    if (!f.CurrentSound) return; // no music clips: silence
    // The sequence moves on only when the source stops by itself, so a music clip configured to
    // loop would hold it on that clip.
    if (f.CurrentSound->audioSource && f.CurrentSound->audioSource->isPlaying()) return;
    platform::Log::Info("Sound Ended");
    f.PrevSound = f.CurrentSound;
    f.CurrentSound = {};
    // Avoiding a repeat needs a second clip; with one clip it simply plays again.
    do {
        // With clips A and B and A just ended, a draw of A is thrown away and repeated until B
        // comes. A list of several entries must therefore hold at least two different clips for
        // the loop to end.
        f.CurrentSound = ReturnRandomSound();
    } while (f.SoundList.size() > 1 && f.CurrentSound == f.PrevSound);
    f.events.OnPlaySound.Invoke(f.CurrentSound);
}

platform::Ref<SoundComponent> SoundControllerLogic::ReturnRandomSound() {
    const auto& list = _soundFeature->SoundList;
    if (list.empty()) return {};
    // Relies on Range leaving out its upper bound: with three clips the call is Range(0, 3), and
    // the valid indices are 0 to 2. The empty check above has to come first, as an empty list has
    // no valid index.
    return list[static_cast<std::size_t>(scene().random.Range(0, static_cast<int>(list.size())))];
}

void SoundControllerLogic::SetStartVolume(bool IsSoundOn) {
    // Acts on the listener, not on the sources: nothing is stopped, so the music sequence keeps
    // running while the sound is off.
    scene().System<platform::AudioSystem>().SetListenerVolume(IsSoundOn ? 1.0f : 0.0f);
}

namespace {

// The action sounds play as their sources are authored: clip, volume and pitch of the
// source, no randomisation, no scaling by the current sound volume.
void PlayAsAuthored(const platform::Ref<SoundComponent>& sound) {
    // An action sound left unassigned, or one without a source, is skipped silently.
    if (sound && sound->audioSource) sound->audioSource->Play();
}

} // namespace

void SoundControllerLogic::PlayPickUpItemSound() { PlayAsAuthored(_soundFeature->ItemPickUpSound); }
void SoundControllerLogic::PlayInstallItemSound() { PlayAsAuthored(_soundFeature->ItemInstallSound); }
void SoundControllerLogic::PlaySnapItemSound() { PlayAsAuthored(_soundFeature->ItemSnapSound); }
void SoundControllerLogic::PlayTrashInBasketSound() { PlayAsAuthored(_soundFeature->TrashInBasketSound); }
void SoundControllerLogic::PlayChoiceAppliedSound() { PlayAsAuthored(_soundFeature->ChoiceAppliedSound); }
void SoundControllerLogic::PlayLevelWinSound() { PlayAsAuthored(_soundFeature->LevelWinSound); }

} // namespace CORE::Sound
