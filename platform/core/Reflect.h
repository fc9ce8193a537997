#pragma once

#include <array>
#include <cassert>
#include <string_view>
#include <tuple>

#include "platform/core/ReflectMacros.h"

namespace platform {

struct TypeInfo;

// One reflected field: its name and a pointer to the member.
template <typename Class, typename Member>
struct Field {
    const char* name;
    Member Class::*member;
};

template <typename Class, typename Member>
constexpr Field<Class, Member> MakeField(const char* name, Member Class::*member) {
    return Field<Class, Member>{name, member};
}

// Filled by the type registry when a component type is registered.
template <typename T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

template <typename T>
const TypeInfo& TypeInfoOf() {
    assert(TypeSlot<T>::info && "component type was never registered");
    return *TypeSlot<T>::info;
}

template <typename T>
concept Reflected = requires { T::Fields(); T::TypeName; };

} // namespace platform

// Placed in a class body, next to the fields it lists. The one list drives content
// loading, Instantiate's copy and reference remapping, --dump and stored records.
// Fields are listed in declaration order; that is also the order of JSON keys.
#define REFLECT(Type, ...)                                                                  \
public:                                                                                     \
    static constexpr std::string_view TypeName = #Type;                                     \
    static auto Fields() {                                                                  \
        return std::make_tuple(__VA_OPT__(PLATFORM_REFLECT_FIELDS(Type, __VA_ARGS__)));     \
    }                                                                                       \
    const ::platform::TypeInfo& GetTypeInfo() const { return ::platform::TypeInfoOf<Type>(); }

// At namespace scope, next to an enumeration whose values are 0, 1, 2 ... in the
// order listed. Content and records write the value's name.
#define REFLECT_ENUM(Enum, ...)                                                             \
    [[maybe_unused]] inline constexpr auto EnumNames(Enum) {                                \
        constexpr std::string_view names[] = {PLATFORM_REFLECT_ENUM_NAMES(__VA_ARGS__)};    \
        return std::to_array(names);                                                        \
    }
