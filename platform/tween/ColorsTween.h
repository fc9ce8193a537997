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
#include "platform/tween/ColorTargets.h"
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
    // Over a list kept by its maker (see ColorTargets), shared and not copied.
    ColorsTween(std::shared_ptr<const ColorTargets> targets, std::string property, glm::vec4 end, float duration);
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
    // Whether a walk must read the life tokens: only when something died since the
    // last walk that read them (or since the list was built). Takes the new count.
    bool MustLook();
    // Marks member i gone if its material has died; reports it once.
    bool Gone(std::size_t i, bool look);
    // Begin's own pass: takes each live member's start value.
    void ReadStarts(bool look);
    // Reads the start values (Begin's work) in the same pass as the first step's writes.
    void StartAndApply(float t);
    // The colour itself for the two built-in properties, so a step over a room compares
    // no names; null for any other, which goes through GetColor / SetColor.
    glm::vec4* Field(Material& material) const;
    // The field itself, for a property that has one (not Named).
    glm::vec4 Material::*Member() const { return _kind == Property::Main ? &Material::color : &Material::emissionColor; }
    // Asks for member `i`'s colour (or the material, for a named one) ahead of its use.
    void AskFor(std::size_t i) const;

    std::shared_ptr<const ColorTargets> _targets;
    // Per member, beside the shared list. Their blocks are recycled, so a pulse
    // allocates nothing once the first has run.
    std::vector<std::uint8_t, PoolAllocator<std::uint8_t>> _gone;
    std::vector<glm::vec4, PoolAllocator<glm::vec4>> _starts;
    // A room's glow starts every material from the same colour: then one value is
    // worked out a step and written to all, and _starts stays empty.
    bool _oneStart = false;
    // Begin left the start values to the first step, which reads each colour just
    // before writing it: one pass over a cold room instead of two.
    bool _startInStep = false;
    glm::vec4 _start{0.0f};
    std::size_t _live;
    std::uint64_t _deathsSeen;
    std::string _property;
    enum class Property : std::uint8_t { Main, Emission, Named };
    static Property KindOf(const std::string& property);
    Property _kind;
    glm::vec4 _end;
    Callback _onGone;
};

} // namespace platform
