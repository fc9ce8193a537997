#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A virtual camera: a pose (its transform) and an orthographic lens size that the
// main camera follows each frame, after late update.
class VirtualCamera final : public Component {
public:
    float orthographicSize = 5.0f;
    int priority = 10;
    REFLECT(VirtualCamera, orthographicSize, priority)
};

} // namespace platform
