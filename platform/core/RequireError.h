#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown by Component::Require when a feature a logic cannot work without is not in
// the scene. The scene catches it around OnCreate and OnStart and stops the start;
// it never leaves the frame.
class RequireError : public std::runtime_error {
public:
    explicit RequireError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
