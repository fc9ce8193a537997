/*
 * Turns the services JSON into a ServicesConfig that starts from the defaults and is overwritten
 * key by key. Load reads the file and passes its text to Parse, which wraps each object in a
 * Reader, checks its keys and then copies the values. Reader reports problems by throwing; Parse
 * catches them and gives back an error text and no configuration, so a half-filled one never gets
 * out.
 */
#include "platform/services/ServicesConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

// Holds a reference, so the JSON value must outlive it. The where text prefixes each message, as
// in "services.json: /analytics/batchSize: expected a whole number above 0".
struct Reader {
    const json& object;
    std::string where;

    // Must run before the getters: they see a non-object as having no keys and would silently keep
    // the defaults.
    void Only(std::initializer_list<const char*> keys) const {
        if (!object.is_object()) throw std::runtime_error(where + ": expected an object");
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : keys) known = known || it.key() == key;
            if (!known) throw std::runtime_error(where + "/" + it.key() + ": unknown key");
        }
    }
    void Text(const char* key, std::string& out) const {
        // An absent key leaves the default in out. The test is also needed because operator[] on a
        // const object is undefined for a missing key.
        if (!object.contains(key)) return;
        if (!object[key].is_string()) throw std::runtime_error(where + "/" + key + ": expected a string");
        out = object[key].get<std::string>();
    }
    void Seconds(const char* key, double& out) const {
        if (!object.contains(key)) return;
        if (!object[key].is_number() || object[key].get<double>() < 0)
            throw std::runtime_error(where + "/" + key + ": expected a number of seconds, 0 or more");
        out = object[key].get<double>();
    }
    void Count(const char* key, std::size_t& out) const {
        if (!object.contains(key)) return;
        // The parser stores whole numbers without a minus sign as unsigned, so 50 passes while -1,
        // 50.0 and "50" fail on type and 0 fails on value.
        if (!object[key].is_number_unsigned() || object[key].get<std::size_t>() == 0)
            throw std::runtime_error(where + "/" + key + ": expected a whole number above 0");
        out = object[key].get<std::size_t>();
    }
};

} // namespace

std::optional<ServicesConfig> ServicesConfig::Parse(const std::string& text, const std::string& file,
                                                    std::string& error) {
    ServicesConfig config;
    try {
        const json root = json::parse(text);
        Reader top{root, file + ": "};
        top.Only({"analytics", "social"});
        if (root.contains("analytics")) {
            const Reader a{root["analytics"], file + ": /analytics"};
            a.Only({"apiKey", "collectorUrl", "queueCapacity", "batchSize", "flushIntervalSeconds",
                    "retryBaseSeconds", "retryMaxSeconds", "quitGraceSeconds"});
            a.Text("apiKey", config.analytics.apiKey);
            a.Text("collectorUrl", config.analytics.collectorUrl);
            // A reference, so the getters below write straight into config.
            AnalyticsClient::Settings& s = config.analytics.settings;
            a.Count("queueCapacity", s.capacity);
            a.Count("batchSize", s.batchSize);
            a.Seconds("flushIntervalSeconds", s.flushIntervalSeconds);
            a.Seconds("retryBaseSeconds", s.retryBaseSeconds);
            a.Seconds("retryMaxSeconds", s.retryMaxSeconds);
            a.Seconds("quitGraceSeconds", s.quitGraceSeconds);
        }
        if (root.contains("social")) {
            const Reader s{root["social"], file + ": /social"};
            s.Only({"appId"});
            s.Text("appId", config.social.appId);
        }
    } catch (const std::exception& e) { // not JSON, or a wrong key or value
        error = e.what();
        // Reader's messages already begin with the file name, but the JSON library's do not; this
        // adds it only where it is lacking.
        if (error.rfind(file, 0) != 0) error = file + ": " + error;
        return std::nullopt;
    }
    return config;
}

std::optional<ServicesConfig> ServicesConfig::Load(const std::filesystem::path& file, std::string& error) {
    // Only a missing file gives the defaults; one that exists but cannot be opened is an error.
    if (!std::filesystem::exists(file)) return ServicesConfig{};
    std::ifstream in(file);
    if (!in.is_open()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

} // namespace platform
