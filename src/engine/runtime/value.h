#pragma once
// Value: the neutral form of a reflected field. Scene files are read into values, template copies
// go through values (with handles remapped), and checks and dumps read fields as values.
// FieldCodec<T> converts a field type to and from a value; supported are bool, int, float,
// double, std::string, enums, vectors, quaternions, colours, handles, assets and std::vector of
// any of them.
#include "engine/runtime/math.h"
#include "engine/runtime/object.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class GameObject;
class Component;

// A handle in value form: a live id, or (straight from a file) a path still to be resolved.
struct HandleValue {
    ObjectId id;
    std::string path;
    friend bool operator==(const HandleValue&, const HandleValue&) = default;
};

// An asset named in content ("bolt", "level_01").
struct AssetName {
    std::string name;
    friend bool operator==(const AssetName&, const AssetName&) = default;
};

class Value {
public:
    using Array = std::vector<Value>;
    using Map = std::vector<std::pair<std::string, Value>>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3,
                                 Vector4, Quaternion, Color, HandleValue, AssetName, Array, Map>;

    Value() = default;
    template <class T>
        requires std::is_constructible_v<Storage, T&&>
    Value(T&& v) : data(std::forward<T>(v)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(double d) : data(static_cast<float>(d)) {}

    template <class T>
    bool Is() const { return std::holds_alternative<T>(data); }
    template <class T>
    const T* As() const { return std::get_if<T>(&data); }
    bool IsNull() const { return Is<std::monostate>(); }

    // Short readable text: 3, 1.5, "abc", [1, 2, 3]; used by checks and error messages.
    std::string ToText() const;
    friend bool operator==(const Value&, const Value&) = default;

    Storage data;
};

// Raised by a codec when a value does not fit the field; the loader adds file, object and field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How handles in values are turned into live ids when a value is written into a field.
class HandleResolver {
public:
    virtual ~HandleResolver() = default;
    // A path from a file, relative to the file's root (or to the owner with "./" and "../").
    virtual GameObject* ResolvePath(const std::string& path) const = 0;
    // An id from a copied template: the copy's own object when the id pointed inside the copied
    // tree, else the same id.
    virtual ObjectId Remap(ObjectId id) const { return id; }
};

GameObject* ResolveHandle(const Value& v, const HandleResolver* resolver);
ObjectId ResolveHandleId(const Value& v, const HandleResolver* resolver);
Component* ComponentOf(GameObject* go, const std::function<bool(Component*)>& matches);

template <class T>
struct Asset;  // defined in assets.h

template <class T, class = void>
struct FieldCodec;

#define ENGINE_PLAIN_CODEC(T)                                                               \
    template <>                                                                             \
    struct FieldCodec<T> {                                                                  \
        static Value Write(const T& v);                                                     \
        static void Read(T& out, const Value& v, const HandleResolver* resolver);           \
    };
ENGINE_PLAIN_CODEC(bool)
ENGINE_PLAIN_CODEC(int)
ENGINE_PLAIN_CODEC(float)
ENGINE_PLAIN_CODEC(double)
ENGINE_PLAIN_CODEC(std::string)
ENGINE_PLAIN_CODEC(Vector2)
ENGINE_PLAIN_CODEC(Vector3)
ENGINE_PLAIN_CODEC(Vector4)
ENGINE_PLAIN_CODEC(Quaternion)
ENGINE_PLAIN_CODEC(Color)
#undef ENGINE_PLAIN_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Value Write(const E& v) { return Value(static_cast<int>(v)); }
    static void Read(E& out, const Value& v, const HandleResolver* r) {
        int i = 0;
        FieldCodec<int>::Read(i, v, r);
        out = static_cast<E>(i);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Value Write(const std::vector<T>& v) {
        Value::Array a;
        a.reserve(v.size());
        for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
        return Value(std::move(a));
    }
    static void Read(std::vector<T>& out, const Value& v, const HandleResolver* r) {
        const Value::Array* a = v.As<Value::Array>();
        if (!a) throw FieldError("expected a list, found " + v.ToText());
        out.clear();
        out.resize(a->size());
        for (size_t i = 0; i < a->size(); ++i) {
            try {
                FieldCodec<T>::Read(out[i], (*a)[i], r);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
};

// Handles to game objects or to a component type: a file gives a path to the object; a handle
// to a component type picks the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
    static Value Write(const Ref<T>& v) { return Value(HandleValue{v.Id(), {}}); }
    static void Read(Ref<T>& out, const Value& v, const HandleResolver* r) {
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>::FromId(ResolveHandleId(v, r));
        } else {
            if (const HandleValue* h = v.As<HandleValue>(); h && h->path.empty()) {
                out = Ref<T>::FromId(r ? r->Remap(h->id) : h->id);
                return;
            }
            GameObject* go = ResolveHandle(v, r);
            Component* c = ComponentOf(go, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            if (!c) throw FieldError("the object at " + v.ToText() + " has no component of the field's type");
            out = Ref<T>(dynamic_cast<T*>(c));
        }
    }
};

// Plain structs with a static Reflect(StructFields<T>&) are read and written as maps.
template <class S>
class StructFields {
public:
    template <class F>
    StructFields& Field(const char* name, F S::*member) {
        entries.push_back({name, [member](const S& s) { return FieldCodec<F>::Write(s.*member); },
                           [member](S& s, const Value& v, const HandleResolver* r) {
                               FieldCodec<F>::Read(s.*member, v, r);
                           }});
        return *this;
    }
    struct Entry {
        const char* name;
        std::function<Value(const S&)> write;
        std::function<void(S&, const Value&, const HandleResolver*)> read;
    };
    std::vector<Entry> entries;
};

template <class S>
struct FieldCodec<S, std::void_t<decltype(S::Reflect(std::declval<StructFields<S>&>()))>> {
    static const StructFields<S>& Fields() {
        static const StructFields<S> fields = [] {
            StructFields<S> f;
            S::Reflect(f);
            return f;
        }();
        return fields;
    }
    static Value Write(const S& s) {
        Value::Map m;
        for (const auto& e : Fields().entries) m.emplace_back(e.name, e.write(s));
        return Value(std::move(m));
    }
    static void Read(S& out, const Value& v, const HandleResolver* r) {
        const Value::Map* m = v.As<Value::Map>();
        if (!m) throw FieldError("expected an object of fields, found " + v.ToText());
        for (const auto& [key, item] : *m) {
            bool known = false;
            for (const auto& e : Fields().entries) {
                if (key == e.name) {
                    try {
                        e.read(out, item, r);
                    } catch (const FieldError& err) {
                        throw FieldError(key + ": " + err.what());
                    }
                    known = true;
                    break;
                }
            }
            if (!known) throw FieldError("unknown field '" + key + "'");
        }
    }
};

}  // namespace engine
