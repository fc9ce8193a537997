/*
 * Reads and writes the window settings as a small JSON object. Loading starts from the defaults
 * and takes over each key only if its type and value pass, so one bad entry does not cost the
 * others. Saving builds a new object from the settings alone, so other keys in the old file are
 * dropped.
 */
#include "app/WindowSettingsFile.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace app {
namespace {

// Two whole numbers in a sane range, else nothing: a hand-edited file must not open a
// window of a million points.
std::optional<glm::ivec2> ReadPair(const nlohmann::json& json, const char* key, int least, int most) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 2) return std::nullopt;
    const nlohmann::json& x = (*it)[0];
    const nlohmann::json& y = (*it)[1];
    if (!x.is_number_integer() || !y.is_number_integer()) return std::nullopt;
    // The range is tested at 64 bits, before narrowing: 4294967396 would otherwise become 100 and
    // pass.
    const long long a = x.get<long long>(), b = y.get<long long>();
    if (a < least || a > most || b < least || b > most) return std::nullopt;
    return glm::ivec2(static_cast<int>(a), static_cast<int>(b));
}

} // namespace

WindowSettings WindowSettingsFile::Load() const {
    WindowSettings settings;
    std::ifstream in(_path);
    if (!in) return settings;
    // With exceptions turned off, malformed text yields a discarded value, which the is_object
    // test catches.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        platform::Log::Warning("settings: " + _path.string() + " is unreadable; using the defaults");
        return settings;
    }
    // A pair stands or falls whole: [800, 50] is refused because 50 is below 64.
    settings.size = ReadPair(json, "windowSize", 64, 16384);
    settings.position = ReadPair(json, "windowPosition", -32768, 32767);
    if (const auto it = json.find("fullscreen"); it != json.end() && it->is_boolean()) settings.fullscreen = it->get<bool>();
    if (const auto it = json.find("vsync"); it != json.end() && it->is_string()) {
        const std::string vsync = it->get<std::string>();
        if (vsync == "on" || vsync == "off" || vsync == "adaptive") settings.vsync = vsync;
    }
    return settings;
}

bool WindowSettingsFile::Save(const WindowSettings& settings) const {
    nlohmann::json json = nlohmann::json::object();
    if (settings.size) json["windowSize"] = {settings.size->x, settings.size->y};
    if (settings.position) json["windowPosition"] = {settings.position->x, settings.position->y};
    json["fullscreen"] = settings.fullscreen;
    json["vsync"] = settings.vsync;

    std::error_code ec;
    // This error is not tested here: without the folder the temporary file cannot open, and the
    // flush below reports it.
    std::filesystem::create_directories(_path.parent_path(), ec);
    const std::filesystem::path temporary = _path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, _path, ec);
    return !ec;
}

} // namespace app
