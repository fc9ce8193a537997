#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/InlineFunction.h"
#include "platform/core/Object.h"
#include "platform/core/PoolAllocator.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace platform {

// One named colour property of many materials, driven to one end value together: a
// glow over a whole room is one tween, made and stepped without one allocation per
// material. Each material goes exactly as its own Color tween would: start value taken
// at the first step, same ease, channels above 1 included.
//
// A material that dies meanwhile is left alone from then on and reported once, through
// OnMaterialGone, in the step that finds it gone; the rest carry on. Once none is left
// at a step's start the tween is killed, silently but for its OnKill.
class ColorsTween final : public Tween {
public:
    ColorsTween(std::span<Material* const> materials, std::string property, glm::vec4 end, float duration);
    // The way back of a pulse: takes over the list of `finished` (which keeps none), the
    // same property of its materials not yet found gone, in its order, to a new end. No
    // list is made in between and no life token is copied.
    ColorsTween(ColorsTween&& finished, glm::vec4 end, float duration);

    ColorsTween& OnMaterialGone(Callback callback) { _onGone = std::move(callback); return *this; }
    // The materials not yet found gone, in the order given.
    std::vector<Material*> LiveMaterials() const;

protected:
    bool TargetAlive() const override { return _live > 0; }
    void Begin() override;
    void Apply(float rawT) override;

private:
    struct Member {
        Material* material;
        std::shared_ptr<LifeToken> life; // held, not watched: reading it needs no lock
        glm::vec4 start{0.0f};
        bool gone = false;
    };
    bool Gone(Member& member);
    // The colour itself for the two built-in properties, so a step over a room compares
    // no names; null for any other, which goes through GetColor / SetColor.
    glm::vec4* Field(Material& material) const;

    // A pulse over a room makes one of these lists twice a pulse: their blocks are
    // recycled, so a pulse allocates nothing once the first has run.
    std::vector<Member, PoolAllocator<Member>> _members;
    std::size_t _live;
    std::string _property;
    enum class Property : std::uint8_t { Main, Emission, Named };
    static Property KindOf(const std::string& property);
    Property _kind;
    glm::vec4 _end;
    Callback _onGone;
};

} // namespace platform
