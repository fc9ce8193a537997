#pragma once

// A record whose fields are all numbers and truth values, written straight into a
// kept buffer: the periodic save runs every 30 s and must not allocate once its
// buffer has grown. The bytes are exactly what WriteJsonRecord makes of the same
// record (compact, declaration order; a float widened to double first, as the JSON
// value holds it; NaN and infinities as null), so either writer reads back in the other.

#include <charconv>
#include <cmath>
#include <string>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"
#include "platform/store/JsonRecord.h"

namespace platform {

template <typename T>
concept FlatJsonField =
    std::is_same_v<T, bool> || std::is_floating_point_v<T> ||
    (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, signed char> &&
     !std::is_same_v<T, unsigned char> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
     !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>);

namespace detail {

template <typename Fields>
struct AllFlatJsonFields : std::false_type {};
template <typename... Class, typename... Member>
struct AllFlatJsonFields<std::tuple<Field<Class, Member>...>>
    : std::bool_constant<(FlatJsonField<Member> && ...)> {};

} // namespace detail

template <typename T>
concept FlatJsonRecord = Reflected<T> && detail::AllFlatJsonFields<decltype(T::Fields())>::value;

namespace detail {

template <typename T>
void AppendFlatJsonValue(std::string& out, T value) {
    char digits[64];
    char* end = digits;
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
        return;
    } else if constexpr (std::is_floating_point_v<T>) {
        const double wide = static_cast<double>(value);
        if (!std::isfinite(wide)) {
            out += "null";
            return;
        }
        // The library's own number printer, the one its dump uses.
        end = nlohmann::detail::to_chars(digits, digits + sizeof digits, wide);
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    }
    out.append(digits, end);
}

} // namespace detail

// Replaces `out` with the record's text; once `out` has held a text this long, no allocation.
template <FlatJsonRecord T>
void WriteFlatJsonRecord(const T& record, std::string& out) {
    out.clear();
    out += '{';
    bool first = true;
    std::apply(
        [&](auto... f) {
            ((out += first ? "\"" : ",\"", first = false, out += f.name, out += "\":",
              detail::AppendFlatJsonValue(out, record.*(f.member))),
             ...);
        },
        T::Fields());
    out += '}';
}

// Any stored record into `out`: flat ones without allocating, the rest through the JSON value.
template <typename T>
void WriteJsonRecordInto(const T& record, std::string& out) {
    if constexpr (FlatJsonRecord<T>) WriteFlatJsonRecord(record, out);
    else out = WriteJsonRecord(record);
}

} // namespace platform
