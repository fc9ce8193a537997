#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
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
    ColorsTween(std::vector<Material*> materials, std::string property, glm::vec4 end, float duration);

    ColorsTween& OnMaterialGone(std::function<void()> callback) { _onGone = std::move(callback); return *this; }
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

    std::vector<Member> _members;
    std::size_t _live;
    std::string _property;
    glm::vec4 _end;
    std::function<void()> _onGone;
};

} // namespace platform
