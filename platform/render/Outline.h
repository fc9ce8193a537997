#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace platform {

// One pass of the outline: a line colour and a fill pass whose colour property is
// "_PublicColor".
struct OutlineParameters {
    glm::vec4 lineColor{1.0f};
    Material fillPass;
    REFLECT(OutlineParameters, lineColor, fillPass)
};

// A per-object outline drawn around and over the object; the enabled switch is the
// component's own. Colour channels above 1 are clamped when drawn.
class Outline final : public Component {
public:
    OutlineParameters back;
    OutlineParameters front;
    REFLECT(Outline, back, front)
};

} // namespace platform
