#pragma once

#include <glm/glm.hpp>

#include "_GAME/VFX/VFXFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEffect.h"

namespace GAME::Character { class CharacterFeature; }

namespace GAME::VFX {

// Spawns the character's emoji effects (one stage emoji at a time, parented to the
// character) and the victory smoke, on request of the character logic.
class VFXSpawnerLogic final : public platform::Component {
public:
    using Parent = platform::Ref<platform::Transform>;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SpawnSadEmoji(glm::vec3 pos, Parent parent, float scale);
    void SpawnStage2Emoji(glm::vec3 pos, Parent parent, float scale);
    void SpawnStage3Emoji(glm::vec3 pos, Parent parent, float scale);
    void SpawnVictoryEmoji(glm::vec3 pos, Parent parent, float scale);
    void SpawnSmokeExplosion(glm::vec3 pos, float scale, float yOffset);

    REFLECT(VFXSpawnerLogic)

private:
    // An instance of `effect` under `parent`, with `scale` as start size, at `pos`
    // raised by the current character's EmojiYOffset and `extraHeight`.
    platform::ParticleEffect* SpawnEmoji(const platform::Ref<platform::ParticleEffect>& effect, glm::vec3 pos,
                                         const Parent& parent, float scale, float extraHeight);
    void DestroyCurrentEmoji();

    VFXFeature* _vfxFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr;
    platform::Ref<platform::ParticleEffect> _currentEmoji; // the stage emoji shown now, or none
};

} // namespace GAME::VFX
