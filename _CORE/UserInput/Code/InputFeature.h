/*
 * Keeps the input settings and the shared pointer record in one component, so that InputLogic
 * writes and other logics read the same data.
 */
#pragma once

#include "_CORE/UserInput/Code/Settings/InputSettings.h"
#include "_CORE/UserInput/Code/Types/InputData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::UserInput {

class InputFeature final : public platform::Component {
public:
    platform::Ref<InputSettings> settings;
    InputData data;

    REFLECT(InputFeature, settings, data)
};

} // namespace CORE::UserInput
