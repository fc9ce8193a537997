#include "platform/content/JsonText.h"

namespace platform {
namespace {

// Depth of the deepest array or object, counting brackets outside strings; stops
// counting once past `limit`. The parser itself copes with any depth, but nothing
// after it should have to.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, std::string& error) {
    if (text.find('\0') != std::string_view::npos) {
        error = "not valid JSON: a NUL byte in the text";
        return std::nullopt;
    }
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
        error = "not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) { // syntax, and numbers too big for a double
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

} // namespace platform
