#pragma once
// What a widget calls when it is used: bindings from content (an object, a method name, an
// optional fixed argument) and listeners added by code. A binding without a fixed argument
// passes the widget's value (the slider's number, the toggle's state) to a method that takes one.
#include "engine/runtime/object.h"
#include "engine/runtime/value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value written as is in a file (number, text, true/false).
struct BoundArgument {
    Value value;
    friend bool operator==(const BoundArgument&, const BoundArgument&) = default;
};

template <>
struct FieldCodec<BoundArgument, void> {
    static Value Write(const BoundArgument& a) { return a.value; }
    static void Read(BoundArgument& out, const Value& v, const HandleResolver*) { out.value = v; }
};

struct UiBinding {
    Ref<GameObject> target;
    std::string component;  // optional: the type whose method is called
    std::string method;
    BoundArgument argument;
    static void Reflect(StructFields<UiBinding>& f);
};

class UiEvent {
public:
    std::vector<UiBinding> bindings;

    void AddListener(std::function<void()> f);
    void AddListener(std::function<void(const Value&)> f);
    void RemoveAllListeners() { listeners_.clear(); }
    // `value` is the widget's value, or null for a plain click.
    void Invoke(const Value* value = nullptr) const;
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void(const Value&)>> listeners_;
};

template <>
struct FieldCodec<UiEvent, void> {
    static Value Write(const UiEvent& e) { return FieldCodec<std::vector<UiBinding>>::Write(e.bindings); }
    static void Read(UiEvent& out, const Value& v, const HandleResolver* r) {
        FieldCodec<std::vector<UiBinding>>::Read(out.bindings, v, r);
    }
};

}  // namespace engine
