#pragma once
// Reflection of component types: a factory, the fields scene files and template copies use, the
// methods that can be called by name (delayed calls, buttons, messages) and which lifecycle calls
// the type overrides, so that the frame only visits behaviours that have something to do.
#include "engine/runtime/value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Behaviour;
class Coroutine;

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&, const HandleResolver*)> set;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    // Calls the method; `argument` may be null for a method that takes one (it gets its default).
    std::function<void(Component&, const Value* argument)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                        // this type's own, base fields apart
    std::unordered_map<std::string, MethodInfo> methods;  // this type's own
    std::unordered_map<std::string, std::function<Coroutine(Component&)>> routines;  // own
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasOnGUI = false;
    // What the language says: true when the component is of this C++ type (or derives from it).
    // Lookups go by IsA instead; the two agree while every type names its reflected base.
    bool (*holds)(const Component&) = nullptr;
    // The chain of bases from the root down to this type itself, for a constant-time IsA; empty
    // for a type put together by hand, which IsA then walks by `base`.
    std::vector<const TypeInfo*> lineage;

    bool IsA(const TypeInfo& other) const {
        const size_t depth = other.lineage.size();
        if (depth == 0 || lineage.empty()) return IsAByBases(other);
        return depth <= lineage.size() && lineage[depth - 1] == &other;
    }
    bool IsAByBases(const TypeInfo& other) const;
    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
    const std::function<Coroutine(Component&)>* FindRoutine(const std::string& routine) const;
    // Every field of the type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* Find(const std::string& name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        info_.fields.push_back(
            {name, [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); },
             [member](Component& c, const Value& v, const HandleResolver* r) {
                 FieldCodec<F>::Read(static_cast<T&>(c).*member, v, r);
             }});
        return *this;
    }

    TypeBuilder& Method(const char* name, void (T::*method)()) {
        info_.methods[name] = {name, false, [method](Component& c, const Value*) { (static_cast<T&>(c).*method)(); }};
        return *this;
    }

    template <class A>
    TypeBuilder& Method(const char* name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods[name] = {name, true, [method](Component& c, const Value* v) {
                                   Arg arg{};
                                   if (v && !v->IsNull()) FieldCodec<Arg>::Read(arg, *v, nullptr);
                                   (static_cast<T&>(c).*method)(arg);
                               }};
        return *this;
    }

    // A routine started by name (StartCoroutine("Name")).
    TypeBuilder& Routine(const char* name, Coroutine (T::*method)());

private:
    TypeInfo& info_;
};

// A type that declares its own reflection (ENGINE_COMPONENT), not one that only inherits it, so
// that its TypeInfo is its own and IsA answers exactly what dynamic_cast would.
template <class T>
concept ReflectedType = requires { typename T::Reflected; } && std::is_same_v<typename T::Reflected, T>;

namespace detail {
template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T>
TypeInfo& DefineType(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (!std::is_same_v<typename T::Super, void>) info->base = &T::Super::StaticType();
    if (!info->base || !info->base->lineage.empty()) {
        if (info->base) info->lineage = info->base->lineage;
        info->lineage.push_back(info.get());
    }
    if constexpr (std::is_same_v<T, Component>)
        info->holds = [](const Component&) { return true; };
    else
        info->holds = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        info->hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>;
    }
    TypeInfo& added = TypeRegistry::Instance().Add(std::move(info));
    if constexpr (HasReflect<T>) {
        TypeBuilder<T> builder(added);
        T::Reflect(builder);
    }
    return added;
}
}  // namespace detail

}  // namespace engine

// In the class body: declares the type's reflection. `Base` is the reflected base class.
#define ENGINE_COMPONENT(Type, Base)                           \
public:                                                        \
    using Super = Base;                                        \
    using Reflected = Type;                                    \
    static const ::engine::TypeInfo& StaticType();             \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                               \
private:

// In the type's .cpp, at namespace scope of the type: registers it under its own name.
#define ENGINE_REGISTER_COMPONENT(Type)                                                   \
    const ::engine::TypeInfo& Type::StaticType() {                                        \
        static const ::engine::TypeInfo& info = ::engine::detail::DefineType<Type>(#Type); \
        return info;                                                                      \
    }                                                                                     \
    [[maybe_unused]] static const ::engine::TypeInfo& kRegistered_##Type = Type::StaticType();
