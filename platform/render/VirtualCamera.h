#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A virtual camera: a pose (its transform) and an orthographic lens size that the
// main camera follows each frame, after late update (see CameraRig). Game code moves
// this, never the main camera.
class VirtualCamera final : public Component {
public:
    float orthographicSize = 5.0f; // lens: half the view height, world units
    int priority = 10;             // the live one with the highest priority leads
    REFLECT(VirtualCamera, orthographicSize, priority)

    // The lens aspect: the main camera's width over height.
    float aspect() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
