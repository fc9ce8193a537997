/*
 * Turns the four state requests of the character feature into emoji effects, animation parameters
 * and, at victory, a delayed swap of the model. The idle request has to come first: it takes the
 * character out of the current level and stores it in the feature, where the later steps look for
 * it and do nothing if it is missing. Victory runs as a routine because it has to wait, and the
 * next idle request stops it.
 */
#include "_GAME/Character/CharacterStateLogic.h"

#include <string>

#include "_GAME/Character/CharacterAnimationStates.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/VFX/VFXFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Character {
namespace {

constexpr float kSmokeScale = 40.0f;

// The animation parameter that a state sets is named as the state.
std::string Parameter(CharacterAnimationStates state) {
    // Indexing by value works because the enum counts up from 0 without gaps: Victory is 1 and
    // picks the second name, "Victory".
    return std::string(EnumNames(state)[static_cast<std::size_t>(state)]);
}

} // namespace

void CharacterStateLogic::OnCreate() {
    _feature = Require<CharacterFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _vfxFeature = Require<GAME::VFX::VFXFeature>();
    _vibrationGameFeature = Require<GAME::Vibration::VibrationGameFeature>();
}

void CharacterStateLogic::OnStart() {
    _feature->InitializeIdleStateEvent.Add(this, &CharacterStateLogic::InitializeIdleState);
    _feature->SetStage2StateEvent.Add(this, &CharacterStateLogic::Stage2State);
    _feature->SetStage3StateEvent.Add(this, &CharacterStateLogic::Stage3State);
    _feature->SwithStateToVictoryEvent.Add(this, &CharacterStateLogic::VictoryState);
}

void CharacterStateLogic::OnDisable() {
    _feature->InitializeIdleStateEvent.Remove(this, &CharacterStateLogic::InitializeIdleState);
    _feature->SetStage2StateEvent.Remove(this, &CharacterStateLogic::Stage2State);
    _feature->SetStage3StateEvent.Remove(this, &CharacterStateLogic::Stage3State);
    _feature->SwithStateToVictoryEvent.Remove(this, &CharacterStateLogic::VictoryState);
}

void CharacterStateLogic::InitializeIdleState() {
    // Every level spawn comes through here: a victory of the level just replaced must
    // not go on to swap or celebrate the new level's character.
    StopAllRoutines();
    const auto& level = _levelFeature->currentLevel;
    if (!level || !level->HaveSecondStage || !level->Character) return;
    _feature->CurrentCharacter = level->Character;
    const auto& t = level->Character->Transform;
    _vfxFeature->SpawnSadEmojiEvent.Invoke(t->position(), t, _feature->CurrentCharacter->EmojiScal);
}

void CharacterStateLogic::Stage2State() {
    const auto& current = _feature->CurrentCharacter;
    const auto& level = _levelFeature->currentLevel;
    if (!current || !level || !level->Character) return;
    // The animation change is opt-in for each character, while the emoji below is requested either
    // way.
    if (current->ChangeAnimationOnStage2) current->Animator->SetBool(Parameter(CharacterAnimationStates::Stage2), true);
    const auto& t = level->Character->Transform;
    _vfxFeature->SpawnStage2EmojiEffectEvent.Invoke(t->position(), t, current->EmojiScal);
}

void CharacterStateLogic::Stage3State() {
    const auto& current = _feature->CurrentCharacter;
    const auto& level = _levelFeature->currentLevel;
    if (!current || !level || !level->Character) return;
    const auto& t = level->Character->Transform;
    _vfxFeature->SpawnStage3EmojiEffectEvent.Invoke(t->position(), t, current->EmojiScal);
}

void CharacterStateLogic::VictoryState() {
    const auto& level = _levelFeature->currentLevel;
    // Only the start is decided here; the routine looks at the level again after its waits.
    if (level && level->HaveSecondStage) StartRoutine(VictoryStateIE());
}

platform::Routine CharacterStateLogic::VictoryStateIE() {
    // The two waits add up: the swap and the effects come 1.3 seconds after the request.
    co_await platform::WaitForSeconds{1.0f};
    co_await platform::WaitForSeconds{0.3f};

    // The home view may have taken the level away meanwhile (a new spawn stops us).
    const auto& level = _levelFeature->currentLevel;
    if (!level || !_feature->CurrentCharacter) co_return;

    // This reference is to the old component, not to the feature's field, so it still means the
    // old character after CurrentCharacter is set below.
    if (const CharacterRef& old = *_feature->CurrentCharacter; old.CharacterToReplace) {
        platform::GameObject* made = scene().Instantiate(*old.CharacterToReplace, &level->transform());
        CharacterRef* replacement = made->GetComponent<CharacterRef>();
        // The new object is a child of the level, so either position counts from the level's root.
        // The old character's place is read before that character is destroyed.
        made->transform().localPosition =
            replacement->TeleportAfterChanging ? replacement->TeleportPos : old.Transform->localPosition;
        _feature->CurrentCharacter = platform::Ref<CharacterRef>(replacement);
        // Its emoji goes with it, at the end of the frame.
        if (level->Character) scene().Destroy(&level->Character->gameObject());
    }

    // Read again after the swap: this is the replacement if one was made, otherwise the character
    // that was there all along, so smoke, parameter and emoji go to the one that stays.
    const CharacterRef& current = *_feature->CurrentCharacter;
    _vfxFeature->SpawnSmokeExplosionEvent.Invoke(current.Transform->position(), kSmokeScale, current.SmokeYOffset);
    current.Animator->SetBool(Parameter(CharacterAnimationStates::Victory), true);
    _vfxFeature->SpawnVictoryEmojiEvent.Invoke(current.Transform->position(), current.Transform, current.EmojiScal);
    _vibrationGameFeature->NormalLongVibrateEvent.Invoke();
}

} // namespace GAME::Character
