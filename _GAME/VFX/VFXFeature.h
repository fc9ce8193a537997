#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"

namespace GAME::VFX {

// Requests for the character's emoji effects and the victory smoke. The emoji
// templates and their height come from the current character, not from here.
class VFXFeature final : public platform::Component {
public:
    float EmojiYOffset = 0.0f; // declared; the spawns use the character's own offset
    platform::Ref<platform::ParticleEffect> SmokeExplosionEffect; // template

    // position, parent, start size
    platform::Slot<glm::vec3, platform::Ref<platform::Transform>, float> SpawnSadEmojiEvent;
    platform::Slot<glm::vec3, platform::Ref<platform::Transform>, float> SpawnStage2EmojiEffectEvent;
    platform::Slot<glm::vec3, platform::Ref<platform::Transform>, float> SpawnStage3EmojiEffectEvent;
    platform::Slot<glm::vec3, platform::Ref<platform::Transform>, float> SpawnVictoryEmojiEvent;
    // position, start size, height offset
    platform::Slot<glm::vec3, float, float> SpawnSmokeExplosionEvent;

    REFLECT(VFXFeature, EmojiYOffset, SmokeExplosionEffect, SpawnSadEmojiEvent, SpawnStage2EmojiEffectEvent,
            SpawnStage3EmojiEffectEvent, SpawnVictoryEmojiEvent, SpawnSmokeExplosionEvent)
};

} // namespace GAME::VFX
