/*
 * Holds the slot that asks for the level's background, so the sender need not know who paints it.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::Environment {

class EnvironmentFeature final : public platform::Component {
public:
    platform::Slot<> SetCurrentLevelBackgroundEvent;

    REFLECT(EnvironmentFeature, SetCurrentLevelBackgroundEvent)
};

} // namespace GAME::Environment
