#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the game reads and writes on this machine, by the XDG base-directory rules
// (absolute values only; relative ones are invalid by those rules and ignored).
class UserPaths {
public:
    static std::filesystem::path DataHome();   // $XDG_DATA_HOME/tidyroom, else ~/.local/share/tidyroom
    static std::filesystem::path ConfigHome(); // $XDG_CONFIG_HOME/tidyroom, else ~/.config/tidyroom
    static std::filesystem::path StateHome();  // $XDG_STATE_HOME/tidyroom, else ~/.local/state/tidyroom

    // The content folder: the chosen one, else $TIDYROOM_DATA, else ../share/tidyroom
    // beside the binary (an installed game), else the source tree it was built from.
    static std::filesystem::path ContentDirectory(const std::string& chosen);

    // The running binary's folder, empty when the system does not say.
    static std::filesystem::path BinaryDirectory();
};

} // namespace app
