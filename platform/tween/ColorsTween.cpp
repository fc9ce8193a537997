/*
 * Fades one colour property of a list of materials to a shared end colour. Begin records each
 * material's current colour, and Apply writes a blend of that start and _end. Both pass every
 * member through Gone first, so the pointer to a dead material is not followed, and _live, which
 * TargetAlive reads, drops once for each death.
 */
#include "platform/tween/ColorsTween.h"

#include <algorithm>

namespace platform {

ColorsTween::Property ColorsTween::KindOf(const std::string& property) {
    // The names Material::GetColor / SetColor keep in fields of their own.
    if (property == "_Color") return Property::Main;
    if (property == "_EmissionColor") return Property::Emission;
    return Property::Named;
}

ColorsTween::ColorsTween(std::span<Material* const> materials, std::string property, glm::vec4 end, float duration)
    : Tween(duration), _live(materials.size()), _property(std::move(property)), _kind(KindOf(_property)), _end(end) {
    _members.reserve(materials.size());
    for (Material* m : materials) _members.push_back({m, m->Token()});
}

ColorsTween::ColorsTween(ColorsTween&& finished, glm::vec4 end, float duration)
    : Tween(duration), _members(std::move(finished._members)), _live(0), _property(finished._property),
      _kind(finished._kind), _end(end) {
    finished._members.clear();
    finished._live = 0;
    // Dead members leave here without a call to _onGone, and _live is counted afresh from those
    // that remain.
    std::erase_if(_members, [](const Member& m) { return m.gone || !m.life->target; });
    _live = _members.size();
}

std::vector<Material*> ColorsTween::LiveMaterials() const {
    std::vector<Material*> live;
    live.reserve(_live);
    for (const Member& m : _members)
        if (!m.gone && m.life->target) live.push_back(m.material);
    return live;
}

bool ColorsTween::Gone(Member& member) {
    if (member.gone) return true;
    if (member.life->target) return false;
    // Flag and count change before the callback runs, so LiveMaterials called from it already
    // leaves this material out.
    member.gone = true;
    --_live;
    if (_onGone) _onGone();
    return true;
}

glm::vec4* ColorsTween::Field(Material& material) const {
    switch (_kind) {
        case Property::Main: return &material.color;
        case Property::Emission: return &material.emissionColor;
        case Property::Named: break;
    }
    return nullptr;
}

void ColorsTween::Begin() {
    for (Member& m : _members) {
        if (Gone(m)) continue;
        const glm::vec4* field = Field(*m.material);
        m.start = field ? *field : m.material->GetColor(_property);
    }
}

void ColorsTween::Apply(float rawT) {
    const float t = Evaluate(_ease, rawT);
    for (Member& m : _members) {
        if (Gone(m)) continue;
        // Blends from the recorded start, not the current colour, so steps do not add up: a
        // channel going from 1 to 3 is 2 at t = 0.5.
        const glm::vec4 value = m.start + (_end - m.start) * t;
        if (glm::vec4* field = Field(*m.material)) *field = value;
        else m.material->SetColor(_property, value);
    }
}

} // namespace platform
