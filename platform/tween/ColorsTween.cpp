#include "platform/tween/ColorsTween.h"

namespace platform {

ColorsTween::ColorsTween(std::span<Material* const> materials, std::string property, glm::vec4 end, float duration)
    : Tween(duration), _live(materials.size()), _property(std::move(property)), _end(end) {
    _members.reserve(materials.size());
    for (Material* m : materials) _members.push_back({m, m->Token()});
}

ColorsTween::ColorsTween(const ColorsTween& other, glm::vec4 end, float duration)
    : Tween(duration), _live(0), _property(other._property), _end(end) {
    _members.reserve(other._live);
    for (const Member& m : other._members)
        if (!m.gone && m.life->target) _members.push_back({m.material, m.life});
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
    member.gone = true;
    --_live;
    if (_onGone) _onGone();
    return true;
}

void ColorsTween::Begin() {
    for (Member& m : _members)
        if (!Gone(m)) m.start = m.material->GetColor(_property);
}

void ColorsTween::Apply(float rawT) {
    const float t = Evaluate(_ease, rawT);
    for (Member& m : _members)
        if (!Gone(m)) m.material->SetColor(_property, m.start + (_end - m.start) * t);
}

} // namespace platform
