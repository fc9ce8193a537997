#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

struct AnimatorBool {
    std::string name;
    bool value = false;
    REFLECT(AnimatorBool, name, value)
};

// The animation controller: named bool parameters that drive procedural poses.
class Animator final : public Component {
public:
    std::vector<AnimatorBool> parameters;
    REFLECT(Animator, parameters)

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
};

} // namespace platform
