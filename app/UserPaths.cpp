/*
 * Works out the per-user folders and the content folder from the environment and the file system,
 * afresh on each call: nothing is cached and no folder is created. The three XDG getters share one
 * helper. The content lookup tries its candidates in order and stops at the first that fits.
 */
#include "app/UserPaths.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace {

// With HOME=/home/u and XDG_DATA_HOME unset, empty or relative, DataHome gives
// /home/u/.local/share/tidyroom.
std::filesystem::path XdgHome(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::filesystem::path(value) / "tidyroom";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / fallbackUnderHome / "tidyroom";
    return std::filesystem::path("tidyroom"); // no home at all: the working folder
}

bool IsContentFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scene.json", ec);
}

} // namespace

std::filesystem::path UserPaths::DataHome() { return XdgHome("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path UserPaths::ConfigHome() { return XdgHome("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserPaths::StateHome() { return XdgHome("XDG_STATE_HOME", ".local/state"); }

std::filesystem::path UserPaths::BinaryDirectory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path UserPaths::ContentDirectory(const std::string& chosen) {
    // A choice made by the caller or TIDYROOM_DATA is returned without looking for scene.json, so
    // a mistaken one is not replaced by a later candidate.
    if (!chosen.empty()) return chosen;
    if (const char* data = std::getenv("TIDYROOM_DATA"); data && data[0] != '\0') return data;
    if (const std::filesystem::path bin = BinaryDirectory(); !bin.empty()) {
        // A binary in /usr/bin looks in /usr/share/tidyroom.
        const std::filesystem::path installed = bin.parent_path() / "share" / "tidyroom";
        if (IsContentFolder(installed)) return installed;
    }
    if (IsContentFolder(TIDYROOM_CONTENT_DIR)) return TIDYROOM_CONTENT_DIR;
    return "content";
}

} // namespace app
