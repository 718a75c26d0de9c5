/*
 * Lets content give an enum field as a name or as a number. The macro specialises FieldCodec for
 * one enum and keeps the name list inside it; Read hands the value to ReadNamedEnum and, when that
 * returns false, throws a FieldError listing the names put together by JoinNames. Write goes the
 * other way, from value to name. A name is tied to its value by position alone, so reordering the
 * enum without the list changes what existing content means.
 */
#pragma once
// Enum fields that content writes by name ("pingpong", "loop"); a number is also accepted.
// Use at global scope: ENGINE_ENUM_FIELD_NAMES(engine::WrapMode, "once", "loop", ...), the names
// in the order of the enum's values from 0.
#include "engine/runtime/value.h"

#include <iterator>
#include <string>

namespace engine::detail {
// Leaves out untouched when it returns false. With three names the number 2 is accepted, while 3
// and -1 are refused.
template <size_t N>
bool ReadNamedEnum(int& out, const Value& v, const char* const (&names)[N]) {
    if (const int* i = v.As<int>(); i && *i >= 0 && static_cast<size_t>(*i) < N) {
        out = *i;
        return true;
    }
    // The match is exact, upper and lower case included.
    if (const std::string* s = v.As<std::string>())
        for (size_t k = 0; k < N; ++k)
            if (*s == names[k]) {
                out = static_cast<int>(k);
                return true;
            }
    return false;
}
template <size_t N>
std::string JoinNames(const char* const (&names)[N]) {
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
    return all;
}
}  // namespace engine::detail

// A value past the end of the list is written as its number instead of a name. The specialisation
// has to be visible before anything uses the codec for that enum.
#define ENGINE_ENUM_FIELD_NAMES(Type, ...)                                                  \
    template <>                                                                             \
    struct engine::FieldCodec<Type, void> {                                                 \
        static constexpr const char* kNames[] = {__VA_ARGS__};                              \
        static Value Write(const Type& v) {                                                 \
            const auto i = static_cast<size_t>(v);                                          \
            return i < std::size(kNames) ? Value(std::string(kNames[i]))                    \
                                         : Value(static_cast<int>(i));                      \
        }                                                                                   \
        static void Read(Type& out, const Value& v, const HandleResolver*) {                \
            int i = 0;                                                                      \
            if (!::engine::detail::ReadNamedEnum(i, v, kNames))                             \
                throw FieldError("expected one of " + ::engine::detail::JoinNames(kNames) + \
                                 ", found " + v.ToText());                                  \
            out = static_cast<Type>(i);                                                     \
        }                                                                                   \
    };
