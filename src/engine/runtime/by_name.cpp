/*
 * Looks up types, fields, methods and class-wide values by name at run time through the reflection
 * data. The lookups by type name share IsOfType's walk up the base chain, applied to one object or
 * repeated up its parents, while FirstInTree goes down the tree with a test the caller supplies.
 * StaticComponent builds on StaticValue. Nothing is kept here between calls, so each one searches
 * again.
 */
#include "engine/runtime/by_name.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "engine/runtime/type_info.h"

namespace engine::by_name {

bool IsOfType(const Component& c, const char* type) {
    for (const TypeInfo* t = &c.GetType(); t; t = t->base)
        if (t->name == type) return true;
    return false;
}

Component* ComponentOfType(const GameObject* go, const char* type) {
    if (!go) return nullptr;
    for (Component* c : go->Components())
        if (IsOfType(*c, type)) return c;
    return nullptr;
}

Behaviour* BehaviourOfType(const GameObject* go, const char* type) {
    // Only the first component that matches the name is cast: if it is not a Behaviour the result
    // is null, and later matches are not tried.
    return dynamic_cast<Behaviour*>(ComponentOfType(go, type));
}

Component* ComponentOfTypeInParents(const GameObject* go, const char* type) {
    // Starts at the object's own transform, so its own match wins over a parent's; a null `go`
    // skips the loop.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (Component* found = ComponentOfType(t->gameObject(), type)) return found;
    return nullptr;
}

Component* FirstInTree(const GameObject* go, const std::function<bool(Component&)>& matches) {
    if (!go) return nullptr;
    for (Component* c : go->Components())
        if (matches(*c)) return c;
    // Each child's whole subtree is searched before the next child.
    for (const Transform* child : go->transform()->children())
        if (Component* found = FirstInTree(child->gameObject(), matches)) return found;
    return nullptr;
}

std::optional<Value> StaticValue(const char* name) {
    const StaticFields::Entry* entry = StaticFields::Instance().Find(name);
    if (!entry) return std::nullopt;
    return entry->read();
}

Component* StaticComponent(const char* name) {
    const std::optional<Value> v = StaticValue(name);
    const HandleValue* h = v ? v->As<HandleValue>() : nullptr;
    // The handle holds an id, so the object is looked up on each call; a value that is no handle,
    // or an object that is not a Component, gives null.
    return h ? dynamic_cast<Component*>(LookupObject(h->id)) : nullptr;
}

std::optional<Value> GetField(const Component& c, const char* field) {
    const FieldInfo* info = c.GetType().FindField(field);
    if (!info) return std::nullopt;
    return info->get(c);
}

bool SetField(Component& c, const char* field, const Value& v) {
    const FieldInfo* info = c.GetType().FindField(field);
    if (!info) return false;
    info->set(c, v, nullptr);
    return true;
}

bool Call(Component& c, const char* method, const Value* argument) {
    const MethodInfo* info = c.GetType().FindMethod(method);
    if (!info) return false;
    info->call(c, argument);
    return true;
}

}  // namespace engine::by_name
