#pragma once

#include "platform/core/Reflect.h"

namespace CORE::UserCamera {

struct CameraData {
    bool initialized = false; // the first placement of the camera is done; never cleared

    REFLECT(CameraData, initialized)
};

} // namespace CORE::UserCamera
