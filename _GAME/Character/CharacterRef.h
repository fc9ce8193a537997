#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

namespace GAME::Character {

// On the character of a level template and on every replacement template.
class CharacterRef final : public platform::Component {
public:
    bool TeleportAfterChanging = false;   // read on a replacement: stand at TeleportPos, not where the old one stood
    bool ChangeAnimationOnStage2 = false; // the stage-two step sets the Stage2 parameter
    glm::vec3 TeleportPos{0.0f};          // local position of a replacement when TeleportAfterChanging
    platform::Ref<platform::Animator> Animator;          // receives the bool parameters Stage2 and Victory
    platform::Ref<platform::Transform> Transform;        // effect position, emoji parent, teleport target
    platform::Ref<platform::GameObject> CharacterToReplace; // template; when set, victory swaps the character for it
    float EmojiScal = 0.0f;               // start size of every emoji effect
    float EmojiYOffset = 0.0f;            // world units added to the emoji height
    float SmokeYOffset = 2.0f;            // world units added to the smoke explosion height
    platform::Ref<platform::ParticleEffect> StartEmoji;  // template: the sad emoji at level start
    platform::Ref<platform::ParticleEffect> Stage2Emoji; // template
    platform::Ref<platform::ParticleEffect> Stage3Emoji; // template
    platform::Ref<platform::ParticleEffect> VictoryEmoji; // template

    REFLECT(CharacterRef, TeleportAfterChanging, ChangeAnimationOnStage2, TeleportPos, Animator, Transform,
            CharacterToReplace, EmojiScal, EmojiYOffset, SmokeYOffset, StartEmoji, Stage2Emoji, Stage3Emoji,
            VictoryEmoji)
};

} // namespace GAME::Character
