#pragma once

#include <variant>

#include "app/Options.h"

namespace app {

// Options, or the exit code to leave with (0 after --help, 2 for bad arguments).
std::variant<Options, int> ParseCommandLine(int argc, char** argv);

} // namespace app
