#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// JSON text from outside the program (content files, stored records, fuzzers): one
// parse that refuses what the library would accept or choke on. Text with a NUL byte
// (the library stops reading there and ignores the rest), nesting deeper than
// kMaxJsonDepth (copies and reads of the value recurse), numbers beyond a double and
// syntax errors all come back as `error`; nothing throws.
class JsonText {
public:
    static constexpr int kMaxJsonDepth = 128;

    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string& error);
};

} // namespace platform
