/*
 * Turns the requests raised on VFXFeature's slots into particle effects in the scene. Stage emojis
 * use the current character's templates and share _currentEmoji, so that each later stage can
 * remove the one before it. The victory emoji also replaces the stage emoji but is not remembered
 * itself. Smoke takes its template from VFXFeature, has no parent and is destroyed after a fixed
 * time.
 */
#include "_GAME/VFX/VFXSpawnerLogic.h"

#include "_GAME/Character/CharacterFeature.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace GAME::VFX {
namespace {

constexpr float kVictoryEmojiRise = 2.5f; // world units above the stage emojis
constexpr float kSmokeTowardsCamera = 1.0f; // world units towards -z
constexpr float kSmokeLifetime = 2.0f;      // seconds

} // namespace

void VFXSpawnerLogic::OnCreate() {
    _vfxFeature = Require<VFXFeature>();
    _characterFeature = Require<GAME::Character::CharacterFeature>();
}

void VFXSpawnerLogic::OnStart() {
    _vfxFeature->SpawnSadEmojiEvent.Add(this, &VFXSpawnerLogic::SpawnSadEmoji);
    _vfxFeature->SpawnStage2EmojiEffectEvent.Add(this, &VFXSpawnerLogic::SpawnStage2Emoji);
    _vfxFeature->SpawnStage3EmojiEffectEvent.Add(this, &VFXSpawnerLogic::SpawnStage3Emoji);
    _vfxFeature->SpawnVictoryEmojiEvent.Add(this, &VFXSpawnerLogic::SpawnVictoryEmoji);
    _vfxFeature->SpawnSmokeExplosionEvent.Add(this, &VFXSpawnerLogic::SpawnSmokeExplosion);
}

// Mirrors OnStart: a handler added there needs its removal here. Disabling the component does not
// unbind anything, as the removal waits for destruction.
void VFXSpawnerLogic::OnDestroy() {
    _vfxFeature->SpawnSadEmojiEvent.Remove(this, &VFXSpawnerLogic::SpawnSadEmoji);
    _vfxFeature->SpawnStage2EmojiEffectEvent.Remove(this, &VFXSpawnerLogic::SpawnStage2Emoji);
    _vfxFeature->SpawnStage3EmojiEffectEvent.Remove(this, &VFXSpawnerLogic::SpawnStage3Emoji);
    _vfxFeature->SpawnVictoryEmojiEvent.Remove(this, &VFXSpawnerLogic::SpawnVictoryEmoji);
    _vfxFeature->SpawnSmokeExplosionEvent.Remove(this, &VFXSpawnerLogic::SpawnSmokeExplosion);
}

void VFXSpawnerLogic::SpawnSadEmoji(glm::vec3 pos, Parent parent, float scale) {
    // Nothing to remove: the previous level's emoji went with its character.
    const auto& character = _characterFeature->CurrentCharacter;
    if (!character) return;
    // SpawnEmoji returns null when the character has no such template; _currentEmoji then keeps
    // its former value.
    if (auto* fx = SpawnEmoji(character->StartEmoji, pos, parent, scale, 0.0f)) _currentEmoji = fx;
}

void VFXSpawnerLogic::SpawnStage2Emoji(glm::vec3 pos, Parent parent, float scale) {
    // Comes before the checks, so the old emoji goes even if there is no character or no template
    // to replace it.
    DestroyCurrentEmoji();
    const auto& character = _characterFeature->CurrentCharacter;
    if (!character) return;
    if (auto* fx = SpawnEmoji(character->Stage2Emoji, pos, parent, scale, 0.0f)) _currentEmoji = fx;
}

void VFXSpawnerLogic::SpawnStage3Emoji(glm::vec3 pos, Parent parent, float scale) {
    DestroyCurrentEmoji();
    const auto& character = _characterFeature->CurrentCharacter;
    if (!character) return;
    if (auto* fx = SpawnEmoji(character->Stage3Emoji, pos, parent, scale, 0.0f)) _currentEmoji = fx;
}

void VFXSpawnerLogic::SpawnVictoryEmoji(glm::vec3 pos, Parent parent, float scale) {
    // Also when a swap has already scheduled the old character, and this emoji with it:
    // a second destroy of the same object is harmless.
    DestroyCurrentEmoji();
    const auto& character = _characterFeature->CurrentCharacter;
    if (!character) return;
    // The result is not stored in _currentEmoji, so a later stage request does not remove this
    // effect.
    SpawnEmoji(character->VictoryEmoji, pos, parent, scale, kVictoryEmojiRise); // not a stage emoji
}

void VFXSpawnerLogic::SpawnSmokeExplosion(glm::vec3 pos, float scale, float yOffset) {
    platform::Log::Info("SpawnSmokeExplosion");
    if (!_vfxFeature->SmokeExplosionEffect) return;
    // Unparented: the smoke stays where the character stood, whatever happens to it.
    platform::ParticleEffect* fx = scene().Instantiate(_vfxFeature->SmokeExplosionEffect);
    fx->startSize = scale;
    // With pos (2, 0, 5) and a yOffset of 1.5 the smoke appears at (2, 1.5, 4), one unit nearer
    // the camera than the given point.
    fx->transform().SetPosition({pos.x, pos.y + yOffset, pos.z - kSmokeTowardsCamera});
    // No reference to the smoke is kept, so its removal is scheduled right here.
    scene().Destroy(&fx->gameObject(), kSmokeLifetime);
}

// Callers must have checked CurrentCharacter, because its height offset is read here without
// another test. Returns null, creating nothing, when the template is unassigned.
platform::ParticleEffect* VFXSpawnerLogic::SpawnEmoji(const platform::Ref<platform::ParticleEffect>& effect,
                                                      glm::vec3 pos, const Parent& parent, float scale,
                                                      float extraHeight) {
    if (!effect) return nullptr;
    // Keeps the template's local rotation and scale under the parent.
    platform::ParticleEffect* fx = scene().Instantiate(effect, parent.Get());
    // Set on the new instance, so the template keeps its own start size.
    fx->startSize = scale;
    // With a character offset of 1.5, a stage emoji sits 1.5 above pos.y and the victory emoji 1.5
    // + 2.5 = 4 above it.
    const float rise = _characterFeature->CurrentCharacter->EmojiYOffset + extraHeight;
    fx->transform().SetPosition({pos.x, pos.y + rise, pos.z});
    return fx;
}

// Does nothing before the first stage emoji has been spawned.
void VFXSpawnerLogic::DestroyCurrentEmoji() {
    if (_currentEmoji) scene().Destroy(&_currentEmoji->gameObject());
}

} // namespace GAME::VFX
