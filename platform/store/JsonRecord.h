#pragma once

// Stored records: a reflected plain record as compact JSON text, with its fields'
// names as keys in declaration order, and back.
//
// Reading is lenient where stored texts outlive the code that wrote them: a missing
// key keeps its default and an unknown key is ignored, at every depth. It is strict
// about values: text that is not JSON (trailing bytes after the record included), a
// record that is not an object, a value of the wrong type or a number out of its
// field's range is an error and the record is not produced.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/Codecs.h"
#include "platform/content/JsonText.h"

namespace platform {

template <typename T>
std::string WriteJsonRecord(const T& record) {
    static_assert(Reflected<T>, "a stored record is a REFLECT'ed type");
    // Broken UTF-8 in a string is replaced rather than thrown on: saving never fails.
    return WriteFields(record, WriteContext{}).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses `text` into a default T. On failure returns none and, when `error` is
// given, says what was wrong ("SaveData: /timer: expected an integer").
template <typename T>
std::optional<T> ReadJsonRecord(std::string_view text, std::string* error = nullptr) {
    static_assert(Reflected<T>, "a stored record is a REFLECT'ed type");
    T record{};
    ReadContext ctx;
    ctx.file = std::string(T::TypeName);
    ctx.strictKeys = false;
    std::string parseError;
    const std::optional<Json> json = JsonText::Parse(text, parseError);
    if (!json) {
        if (error) *error = ctx.file + ": " + parseError;
        return std::nullopt;
    }
    try {
        ReadValue(record, *json, ctx);
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    } catch (const Json::exception& e) { // a value the library refused to convert
        if (error) *error = ctx.file + ": " + e.what();
        return std::nullopt;
    }
    return record;
}

} // namespace platform
