#include "platform/tween/ColorsTween.h"

#include <cstring>

namespace platform {
namespace {

std::shared_ptr<const ColorTargets> ListOf(std::span<Material* const> materials) {
    std::shared_ptr<ColorTargets> targets = MakeColorTargets();
    targets->Clear();
    for (Material* m : materials) targets->Add(*m);
    return targets;
}

constexpr std::size_t kAhead = 48;
constexpr std::size_t kAheadAlike = 96;

bool SameBits(const glm::vec4& a, const glm::vec4& b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

} // namespace

ColorsTween::Property ColorsTween::KindOf(const std::string& property) {
    // The names Material::GetColor / SetColor keep in fields of their own.
    if (property == "_Color") return Property::Main;
    if (property == "_EmissionColor") return Property::Emission;
    return Property::Named;
}

ColorsTween::ColorsTween(std::span<Material* const> materials, std::string property, glm::vec4 end, float duration)
    : ColorsTween(ListOf(materials), std::move(property), end, duration) {}

ColorsTween::ColorsTween(std::shared_ptr<const ColorTargets> targets, std::string property, glm::vec4 end,
                         float duration)
    : Tween(duration), _targets(std::move(targets)), _live(_targets->Size()), _deathsSeen(_targets->DeathsAtBuild()),
      _property(std::move(property)), _kind(KindOf(_property)), _end(end) {
    _gone.assign(_targets->Size(), 0);
}

ColorsTween::ColorsTween(ColorsTween&& finished, glm::vec4 end, float duration)
    : Tween(duration), _targets(std::move(finished._targets)), _gone(std::move(finished._gone)), _live(finished._live),
      _deathsSeen(finished._deathsSeen), _property(finished._property), _kind(finished._kind), _end(end) {
    finished._gone.clear();
    finished._live = 0;
    // Ones that died since the last step are left out without a report, as if never given.
    if (MustLook()) {
        for (std::size_t i = 0; i < _gone.size(); ++i) {
            if (_gone[i] || _targets->Alive(i)) continue;
            _gone[i] = 1;
            --_live;
        }
    }
}

std::vector<Material*> ColorsTween::LiveMaterials() const {
    std::vector<Material*> live;
    live.reserve(_live);
    for (std::size_t i = 0; i < _gone.size(); ++i)
        if (!_gone[i] && _targets->Alive(i)) live.push_back(&_targets->At(i));
    return live;
}

bool ColorsTween::MustLook() {
    const std::uint64_t deaths = Object::Deaths();
    if (deaths == _deathsSeen) return false;
    _deathsSeen = deaths;
    return true;
}

bool ColorsTween::Gone(std::size_t i, bool look) {
    if (_gone[i]) return true;
    if (!look || _targets->Alive(i)) return false;
    _gone[i] = 1;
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

void ColorsTween::AskFor(std::size_t i) const {
    Material& material = _targets->At(i);
    const glm::vec4* field = Field(material);
    __builtin_prefetch(field ? static_cast<const void*>(field) : &material, 1);
}

void ColorsTween::Begin() {
    // Every caller steps right after Begin. With nothing dead since the last look (so no
    // report is due in between) and no material listed twice (so no member reads a
    // colour another has just written), that step may read the starts itself.
    if (_targets->EachOnce() && Object::Deaths() == _deathsSeen) {
        _startInStep = true;
        return;
    }
    ReadStarts(MustLook());
}

void ColorsTween::ReadStarts(bool look) {
    _starts.clear();
    _oneStart = true;
    bool first = true;
    const std::size_t count = _gone.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Asked for ahead: the first step of a glow that comes back every few seconds
        // finds the room's materials out of the caches.
        if (i + kAhead < count) AskFor(i + kAhead);
        if (Gone(i, look)) continue;
        Material& material = _targets->At(i);
        const glm::vec4* field = Field(material);
        const glm::vec4 start = field ? *field : material.GetColor(_property);
        if (first) {
            _start = start;
            first = false;
        } else if (_oneStart && !SameBits(start, _start)) {
            // Starts differ: from here on each member keeps its own; the ones before
            // this had the common one.
            _oneStart = false;
            _starts.assign(_gone.size(), _start);
        }
        if (!_oneStart) _starts[i] = start;
    }
}

void ColorsTween::StartAndApply(float t) {
    _starts.clear();
    _oneStart = true;
    const std::size_t count = _gone.size();
    std::size_t i = 0;
    while (i < count && _gone[i]) ++i;
    if (i == count) return;
    {
        Material& material = _targets->At(i);
        const glm::vec4* field = Field(material);
        _start = field ? *field : material.GetColor(_property);
    }
    const glm::vec4 common = _start + (_end - _start) * t;
    if (_kind != Property::Named) {
        // While the starts are all alike, as a room's glow has them: compare and write,
        // asking further ahead than Begin's pass (the loop is shorter).
        glm::vec4 Material::*const member = Member();
        const bool all = _live == count;
        for (; i < count; ++i) {
            if (i + kAheadAlike < count) __builtin_prefetch(&(_targets->At(i + kAheadAlike).*member), 1);
            if (!all && _gone[i]) continue;
            glm::vec4& colour = _targets->At(i).*member;
            if (!SameBits(colour, _start)) break;
            colour = common;
        }
    }
    // From the first that starts elsewhere (or for a named property): as ReadStarts and
    // Apply would, member by member.
    for (; i < count; ++i) {
        if (i + kAhead < count) AskFor(i + kAhead);
        if (_gone[i]) continue;
        Material& material = _targets->At(i);
        glm::vec4* field = Field(material);
        const glm::vec4 start = field ? *field : material.GetColor(_property);
        if (_oneStart && !SameBits(start, _start)) {
            _oneStart = false;
            _starts.assign(count, _start);
        }
        glm::vec4 value = common;
        if (!_oneStart) {
            _starts[i] = start;
            value = start + (_end - start) * t;
        }
        if (field) *field = value;
        else material.SetColor(_property, value);
    }
}

void ColorsTween::Apply(float rawT) {
    const float t = Evaluate(_ease, rawT);
    if (_startInStep) {
        _startInStep = false;
        if (!MustLook()) {
            StartAndApply(t);
            return;
        }
        ReadStarts(true); // something died since Begin: the starts are read as Begin reads them
    }
    const bool look = MustLook();
    // The same sum as for each member alone, so one start gives the same bits.
    const glm::vec4 common = _start + (_end - _start) * t;
    if (!look && _oneStart && _kind != Property::Named) {
        // A room's glow between deaths: one value into one field of each, and no token
        // or name in the way.
        glm::vec4 Material::*const field = Member();
        const std::size_t count = _gone.size();
        if (_live == count) {
            for (std::size_t i = 0; i < count; ++i) _targets->At(i).*field = common;
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (!_gone[i]) _targets->At(i).*field = common;
        }
        return;
    }
    for (std::size_t i = 0; i < _gone.size(); ++i) {
        if (Gone(i, look)) continue;
        Material& material = _targets->At(i);
        const glm::vec4 value = _oneStart ? common : _starts[i] + (_end - _starts[i]) * t;
        if (glm::vec4* field = Field(material)) *field = value;
        else material.SetColor(_property, value);
    }
}

} // namespace platform
