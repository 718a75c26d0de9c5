/*
 * Generates the codec that carries an enum through content as text. Writing looks the value up in
 * a table of names, and reading searches the same table, so the two directions agree as long as
 * the table follows the enum.
 */
#pragma once
// Enum fields that content writes by name ("Box", "Filled"); a number is also accepted.
#include "engine/runtime/value.h"

#include <array>
#include <string>

// The names must stand in the order of the enumerators, whose values must run from 0 without gaps,
// because a name's position is the value. With "Box", "Sphere", "Capsule", value 1 is written as
// "Sphere" and read back as 1. A value past the table, such as 7, is written as a number, which
// reading then refuses. Names match exactly, case included. Anything unmatched throws FieldError
// listing the known names, and `out` keeps what it held.
#define ENGINE_NAMED_ENUM_CODEC(Type, ...)                                                        \
    template <>                                                                                   \
    struct engine::FieldCodec<Type, void> {                                                       \
        static constexpr const char* kNames[] = {__VA_ARGS__};                                    \
        static Value Write(const Type& v) {                                                       \
            const auto i = static_cast<size_t>(v);                                                \
            return i < std::size(kNames) ? Value(std::string(kNames[i])) : Value(static_cast<int>(i)); \
        }                                                                                         \
        static void Read(Type& out, const Value& v, const HandleResolver*) {                      \
            if (const int* i = v.As<int>(); i && *i >= 0 && static_cast<size_t>(*i) < std::size(kNames)) { \
                out = static_cast<Type>(*i);                                                      \
                return;                                                                           \
            }                                                                                     \
            if (const std::string* s = v.As<std::string>())                                       \
                for (size_t k = 0; k < std::size(kNames); ++k)                                    \
                    if (*s == kNames[k]) {                                                        \
                        out = static_cast<Type>(k);                                               \
                        return;                                                                   \
                    }                                                                             \
            std::string known;                                                                    \
            for (const char* n : kNames) known += std::string(known.empty() ? "" : ", ") + n;     \
            throw FieldError("expected one of " + known + ", found " + v.ToText());               \
        }                                                                                         \
    };
