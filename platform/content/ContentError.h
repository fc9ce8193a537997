#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Bad content: names the file and the JSON location (a JSON pointer such as
// "/objects/0/components/2/SnapeDistance"). Loading stops at the first one.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, const std::string& message)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message),
          file(std::move(file)), pointer(std::move(pointer)) {}
    std::string file;
    std::string pointer;
};

} // namespace platform
