#pragma once

// Stored records: a reflected plain record as compact JSON text, with its fields'
// names as keys in declaration order, and back.
//
// Reading is lenient where stored texts outlive the code that wrote them: a missing
// key keeps its default and an unknown key is ignored, at every depth. It is strict
// about values: text that is not JSON, a record that is not an object, or a value of
// the wrong type is an error and the record is not produced.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/Codecs.h"

namespace platform {

template <typename T>
std::string WriteJsonRecord(const T& record) {
    static_assert(Reflected<T>, "a stored record is a REFLECT'ed type");
    // Broken UTF-8 in a string is replaced rather than thrown on: saving never fails.
    return WriteFields(record, WriteContext{}).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

// ReadValue, with unknown keys of nested records ignored as well.
template <typename T>
void ReadRecordValue(T& value, const Json& json, ReadContext& ctx) {
    static_assert(!IsRef<T>::value && !IsSlot<T>::value, "stored records hold plain values only");
    if constexpr (IsVector<T>::value) {
        if (!json.is_array()) ctx.Fail("expected an array");
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            ReadRecordValue(value[i], json[i], ctx);
        }
    } else if constexpr (Reflected<T> && !std::is_enum_v<T>) {
        if (!json.is_object()) ctx.Fail("expected an object for " + std::string(T::TypeName));
        std::apply(
            [&](auto... f) {
                (([&] {
                     auto it = json.find(f.name);
                     if (it == json.end()) return; // a missing key keeps its default
                     ReadContext::Scope scope(ctx, f.name);
                     ReadRecordValue(value.*(f.member), *it, ctx);
                 }()),
                 ...);
            },
            T::Fields());
    } else {
        ReadValue(value, json, ctx);
    }
}

} // namespace detail

// Parses `text` into a default T. On failure returns none and, when `error` is
// given, says what was wrong ("SaveData: /timer: expected an integer").
template <typename T>
std::optional<T> ReadJsonRecord(std::string_view text, std::string* error = nullptr) {
    static_assert(Reflected<T>, "a stored record is a REFLECT'ed type");
    T record{};
    ReadContext ctx;
    ctx.file = std::string(T::TypeName);
    try {
        const Json json = Json::parse(text.begin(), text.end());
        detail::ReadRecordValue(record, json, ctx);
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    } catch (const Json::exception& e) { // not JSON text
        if (error) *error = ctx.file + ": " + e.what();
        return std::nullopt;
    }
    return record;
}

} // namespace platform
