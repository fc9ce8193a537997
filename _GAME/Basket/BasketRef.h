#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace GAME::Basket {

// The basket inside a level template, reached through the level's Basket.
class BasketRef final : public platform::Component {
public:
    platform::Ref<platform::Transform> Transform; // moved out of the room when the clean-up stage ends
    float SnapeDistance = 5.0f;                   // world units: a released item this close to its place goes in

    REFLECT(BasketRef, Transform, SnapeDistance)
};

} // namespace GAME::Basket
