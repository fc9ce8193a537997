#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main {

// Settings asset of the main subsystem.
class MainSettings final : public platform::Component {
public:
    std::string storeKey = "main"; // key of the main record in the store
    std::string root = "ROOT";     // name of the scene's root object

    REFLECT(MainSettings, storeKey, root)
};

} // namespace CORE::Main
