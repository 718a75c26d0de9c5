#pragma once
// Class-wide state of game classes. Each static member registers once with its name
// ("Gun.Var1"); the run's reset list puts every one back to its first value, and checks and state
// dumps read them by name.
#include "engine/runtime/value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class StaticFields {
public:
    struct Entry {
        std::string name;
        std::function<Value()> read;
        std::function<void()> reset;
        // Sets the field from a value, for callers that know the class only by name.
        std::function<void(const Value&)> write;
    };
    static StaticFields& Instance();
    template <class T>
    void Register(const char* name, T* field) {
        T first = *field;
        entries_.push_back({name, [field] { return FieldCodec<T>::Write(*field); }, [field, first] { *field = first; },
                            [field](const Value& v) { FieldCodec<T>::Read(*field, v, nullptr); }});
    }
    void ResetAll();
    const Entry* Find(const std::string& name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

struct StaticFieldRegistration {
    template <class T>
    StaticFieldRegistration(const char* name, T* field) {
        StaticFields::Instance().Register(name, field);
    }
};

}  // namespace engine

// In the .cpp that defines the static member, after its definition.
#define ENGINE_STATIC_FIELD(Class, member) \
    [[maybe_unused]] static const ::engine::StaticFieldRegistration kStatic_##Class##_##member(#Class "." #member, &Class::member)
