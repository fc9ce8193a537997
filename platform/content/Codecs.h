/*
 * Walks the field list that a type gives in Fields() and picks a rule for each field by its type,
 * at compile time. Records and vectors recurse: ReadFields calls ReadValue, which calls ReadFields
 * again for a nested record, and writing and remapping follow the same shape. References take two
 * steps: ReadRef only queues a closure in ctx.deferred, and the field is set when that queue is
 * run, after the tree exists. Code after a ctx.Fail call takes its check as passed, so Fail must
 * not return.
 */
#pragma once

// How each kind of field reads from JSON, writes to JSON and is remapped by
// Instantiate. One set of rules for content, --dump and stored records.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ReadContext.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/TypeInfo.h"

namespace platform {

using Json = nlohmann::ordered_json;

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct IsSlot : std::false_type {};
template <typename... A> struct IsSlot<Slot<A...>> : std::true_type {};
// Matches float vectors of default precision only. A glm::ivec2 field has no rule here and stops
// the build at the static_assert in ReadValue.
template <typename T> struct IsGlmVec : std::false_type {};
template <int N> struct IsGlmVec<glm::vec<N, float, glm::defaultp>> : std::true_type {};

// An enumeration qualifies once an EnumNames overload exists for it. A name's index is taken as
// the enumerator's value, so enumerators must count up from 0 without gaps, in the order of the
// names.
template <typename T>
concept ReflectedEnum = std::is_enum_v<T> && requires(T e) { EnumNames(e); };

template <typename T> void ReadValue(T& value, const Json& json, ReadContext& ctx);
template <typename T> Json WriteValue(const T& value, const WriteContext& ctx);
template <typename T> void RemapValue(T& value, const RemapTable& table);

// Resolves an object path ("." or "Child/Grandchild", or "Top/Child" in a scene
// file) and "@file" template references; defined by the loader.
GameObject* ResolveObjectPath(const std::string& path, ReadContext& ctx);
// A list of layer names (or a plain number); defined by the loader.
void ReadLayerMask(LayerMask& mask, const Json& json, ReadContext& ctx);

// --- records ----------------------------------------------------------------------
template <typename T>
void ReadFields(T& object, const Json& json, ReadContext& ctx) {
    if (!json.is_object()) ctx.Fail("expected an object for " + std::string(T::TypeName));
    if (ctx.strictKeys) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Let through at every depth, since nested records are read by this same function.
            if (it.key() == "type" || it.key() == "enabled") continue; // object-level keys of a component
            bool known = false;
            // Compares the key with each field name in turn; the fold stands in for a loop, as the
            // fields' types differ.
            std::apply([&](auto... f) { ((known = known || it.key() == f.name), ...); }, T::Fields());
            if (!known) {
                ReadContext::Scope scope(ctx, it.key());
                ctx.Fail("unknown field \"" + it.key() + "\" of " + std::string(T::TypeName));
            }
        }
    }
    std::apply(
        [&](auto... f) {
            (([&] {
                 // The inner lambda makes the return below skip one field rather than end the
                 // whole read. Fields are read in the order of Fields(), whatever the order of
                 // keys in the JSON.
                 auto it = json.find(f.name);
                 if (it == json.end()) return; // a missing key keeps its default
                 ReadContext::Scope scope(ctx, f.name);
                 ReadValue(object.*(f.member), *it, ctx);
             }()),
             ...);
        },
        T::Fields());
}

template <typename T>
Json WriteFields(const T& object, const WriteContext& ctx) {
    // Each field is written, even one that holds its default. The ordered Json keeps the keys in
    // the order of Fields().
    Json out = Json::object();
    std::apply([&](auto... f) { ((out[f.name] = WriteValue(object.*(f.member), ctx)), ...); }, T::Fields());
    return out;
}

template <typename T>
void RemapFields(T& object, const RemapTable& table) {
    std::apply([&](auto... f) { (RemapValue(object.*(f.member), table), ...); }, T::Fields());
}

// --- references -------------------------------------------------------------------
template <typename T>
T* ResolveTarget(GameObject& object, const std::string& suffix, ReadContext& ctx) {
    // For objects, transforms and components the type alone picks the target, and the suffix is
    // not looked at; only the last branch uses it.
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        T* found = object.GetComponent<T>();
        if (!found) ctx.Fail("object \"" + object.name + "\" has no " + std::string(T::TypeName));
        return found;
    } else {
        // Objects that are not components (materials) resolve themselves: "Body#0".
        T* found = T::ResolveReference(object, suffix);
        if (!found) ctx.Fail("object \"" + object.name + "\" has no " + std::string(T::TypeName) + " \"" + suffix + "\"");
        return found;
    }
}

// Gives a bare name without parents or suffix; for a component, it is the name of the object it
// sits on.
template <typename T>
std::string ReferenceName(const T& target) {
    if constexpr (std::is_same_v<T, GameObject>) return target.name;
    else if constexpr (std::is_base_of_v<Component, T>) return target.gameObject().name;
    else return target.name;
}

template <typename T>
void ReadRef(Ref<T>& ref, const Json& json, ReadContext& ctx) {
    // Null needs no lookup, so it is accepted even where there is no deferred queue.
    if (json.is_null()) { ref.Reset(); return; }
    if (!json.is_string()) ctx.Fail("expected an object path or null");
    if (!ctx.deferred) ctx.Fail("a reference cannot be read here (stored records hold plain values)");
    const std::string text = json.get<std::string>();
    std::string path = text;
    std::string suffix;
    // Splits at the first '#': "Sofa/Leg#Body#0" gives the path "Sofa/Leg" and the suffix
    // "Body#0". Without a '#' the suffix stays empty.
    if (auto hash = text.find('#'); hash != std::string::npos) {
        path = text.substr(0, hash);
        suffix = text.substr(hash + 1);
    }
    // Resolved once the whole tree exists; the field does not move until then.
    ReadContext saved = ctx;
    // Holds the field by reference, so its owner must stay alive and in place until the queue
    // runs. The context is held as a copy because the reader's own moves on to other fields before
    // then.
    ctx.deferred->push_back([&ref, path, suffix, saved]() mutable {
        GameObject* object = ResolveObjectPath(path, saved);
        ref = Ref<T>(ResolveTarget<T>(*object, suffix, saved));
    });
}

// --- one value ----------------------------------------------------------------------
// A number that fits the field: beyond a float's range it would become infinite and
// reach transforms and timers as such.
template <typename T>
T ReadFinite(const Json& json, ReadContext& ctx) {
    if (!json.is_number()) ctx.Fail("expected a number");
    const T v = json.get<T>();
    // For a float field, 1e39 is a valid JSON number but turns infinite in the conversion above,
    // so the test comes after it.
    if (!std::isfinite(v)) ctx.Fail("number out of range");
    return v;
}

template <typename T>
void ReadValue(T& value, const Json& json, ReadContext& ctx) {
    // Must come before the integral branch: bool counts as integral too, and would then be refused
    // for not being a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) ctx.Fail("expected true or false");
        value = json.get<bool>();
    } else if constexpr (ReflectedEnum<T>) {
        if (!json.is_string()) ctx.Fail("expected the name of a value");
        const std::string name = json.get<std::string>();
        const auto names = EnumNames(T{});
        // The match is exact, including case; the third name gives the value 2.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) { value = static_cast<T>(i); return; }
        ctx.Fail("\"" + name + "\" is not a value of this enumeration");
    } else if constexpr (std::is_integral_v<T>) {
        // 3.0 is refused as well, because the JSON library keeps it as a floating-point number.
        if (!json.is_number_integer()) ctx.Fail("expected an integer");
        // Unsigned JSON numbers above the signed range would read back negative.
        if (json.is_number_unsigned()) {
            const auto v = json.get<unsigned long long>();
            // Compared at full width before narrowing: 300 for an 8-bit unsigned field exceeds 255
            // and fails instead of wrapping to 44.
            if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) ctx.Fail("integer out of range");
            value = static_cast<T>(v);
            return;
        }
        const auto v = json.get<long long>();
        // Negative numbers arrive here. An unsigned 8-bit field has a minimum of 0, so -1 fails.
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            ctx.Fail("integer out of range");
        value = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        value = ReadFinite<T>(json, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) ctx.Fail("expected a string");
        value = json.get<std::string>();
    } else if constexpr (IsGlmVec<T>::value) {
        if (!json.is_array() || json.size() != static_cast<std::size_t>(T::length()))
            ctx.Fail("expected an array of " + std::to_string(T::length()) + " numbers");
        for (int i = 0; i < T::length(); ++i) {
            if (!json[static_cast<std::size_t>(i)].is_number()) ctx.Fail("expected an array of numbers");
            value[i] = ReadFinite<float>(json[static_cast<std::size_t>(i)], ctx);
        }
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        ReadLayerMask(value, json, ctx);
    } else if constexpr (IsRef<T>::value) {
        ReadRef(value, json, ctx);
    } else if constexpr (IsSlot<T>::value) {
        // Reached only if the JSON has a key for the slot; a missing key is skipped in ReadFields.
        ctx.Fail("an event slot is not content");
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) ctx.Fail("expected an array");
        // Emptied before sizing so that each element starts from its defaults. Otherwise a record
        // that leaves out a key would keep the value of the old element at that index.
        value.clear();
        value.resize(json.size()); // sized once: deferred references keep their addresses
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            ReadValue(value[i], json[i], ctx);
        }
    } else if constexpr (Reflected<T>) {
        ReadFields(value, json, ctx);
    } else {
        // The condition depends on T, so it fires only for a type that reaches this branch.
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

template <typename T>
Json WriteValue(const T& value, const WriteContext& ctx) {
    if constexpr (ReflectedEnum<T>) {
        const auto names = EnumNames(T{});
        const auto i = static_cast<std::size_t>(value);
        // A value without a name is written as its number: -1 becomes a huge index, falls outside
        // the names and is cast back to -1. ReadValue takes names only, so it would refuse that
        // number.
        return i < names.size() ? Json(std::string(names[i])) : Json(static_cast<long long>(i));
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        if constexpr (std::is_floating_point_v<T>) {
            // JSON has no infinity or NaN.
            if (!std::isfinite(value)) return Json(nullptr);
        }
        return Json(value);
    } else if constexpr (IsGlmVec<T>::value) {
        Json out = Json::array();
        for (int i = 0; i < T::length(); ++i) out.push_back(value[i]);
        return out;
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return Json(value.value);
    } else if constexpr (IsRef<T>::value) {
        if (!value) return Json(nullptr);
        return Json(ReferenceName(*value));
    } else if constexpr (IsSlot<T>::value) {
        // A count for display: ReadValue refuses slots, so a record written with one does not read
        // back.
        return Json(value.Count()); // handlers registered now
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(WriteValue(element, ctx));
        return out;
    } else if constexpr (Reflected<T>) {
        return WriteFields(value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON rule for this field type");
    }
}

// Run on a copied object's fields to point its references at the copies. Types without a branch
// here, such as numbers and strings, are left as they are.
template <typename T>
void RemapValue(T& value, const RemapTable& table) {
    if constexpr (IsRef<T>::value) {
        using Target = typename T::Target;
        if (auto* target = value.Get()) {
            // A target that is not in the table was not copied, so the reference keeps pointing at
            // the original. The downcast needs the table to pair an object with a copy of the same
            // type.
            if (Object* copy = table.Find(static_cast<const Object*>(target))) value = Ref<Target>(static_cast<Target*>(copy));
        }
    } else if constexpr (IsVector<T>::value) {
        for (auto& element : value) RemapValue(element, table);
    } else if constexpr (Reflected<T> && !std::is_enum_v<T>) {
        RemapFields(value, table);
    }
}

} // namespace platform
