#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Core::DevTools {

// The outline colour test: the outline on this object steps through Colors, one every
// StepSeconds, front and back lines alike; Caption names the colour shown.
class OutlineColorTest final : public platform::Component {
public:
    std::vector<glm::vec4> Colors;
    std::vector<std::string> Names; // one per colour, for the caption
    float StepSeconds = 1.0f;
    platform::Ref<platform::Text> Caption;
    REFLECT(OutlineColorTest, Colors, Names, StepSeconds, Caption)

    void OnUpdate() override;

private:
    int _shown = -1;
};

} // namespace Core::DevTools
