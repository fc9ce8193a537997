#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PoolAllocator.h"
#include "platform/render/Material.h"

namespace platform {

// The materials a ColorsTween drives, each with its life token, as a list that tweens
// share instead of copying. A glow that comes back every few seconds over the same
// room hands the same list to each pulse: taking a life token is a locked count on a
// line of its own, and 4,000 of them at once made a pulse's first frame ten times a
// steady one.
//
// The list remembers Object::Deaths() from when it was cleared: every material added
// after that was alive then, so a tween that starts on it knows them all alive for as
// long as nothing dies.
class ColorTargets {
public:
    void Clear() {
        _materials.clear();
        _lives.clear();
        _ascending = true;
        _deathsAtBuild = Object::Deaths();
    }
    void Add(Material& material) {
        if (!_materials.empty() && &material <= _materials.back()) _ascending = false;
        _materials.push_back(&material);
        _lives.push_back(material.Token());
    }

    std::size_t Size() const { return _materials.size(); }
    bool Empty() const { return _materials.empty(); }
    Material& At(std::size_t i) const { return *_materials[i]; }
    bool Alive(std::size_t i) const { return _lives[i]->target != nullptr; }
    // Reads one colour of members [from, to), so that a step due in a frame or two finds
    // them at hand: a still room's materials leave the caches between two pulses, and
    // prefetch hints alone did not bring them back in time. Returns what it read, for
    // the caller to keep.
    float Touch(std::size_t from, std::size_t to, glm::vec4 Material::*field) const {
        float sum = 0.0f;
        for (std::size_t i = from; i < to && i < _materials.size(); ++i) sum += (_materials[i]->*field).w;
        return sum;
    }
    std::uint64_t DeathsAtBuild() const { return _deathsAtBuild; }
    // Whether each material is listed once, as it is when they were added in memory
    // order: then writing one member's colour never changes what another reads.
    bool EachOnce() const { return _ascending; }

private:
    std::vector<Material*, PoolAllocator<Material*>> _materials;
    std::vector<std::shared_ptr<LifeToken>, PoolAllocator<std::shared_ptr<LifeToken>>> _lives;
    bool _ascending = true;
    std::uint64_t _deathsAtBuild = Object::Deaths();
};

// A shared list from recycled blocks.
inline std::shared_ptr<ColorTargets> MakeColorTargets() {
    return std::allocate_shared<ColorTargets>(PoolAllocator<ColorTargets>{});
}

} // namespace platform
