/*
 * Looks up components, fields and methods through the engine's runtime type information, so
 * callers need no header of the class they reach. Failed lookups come back as null, nullopt or
 * false.
 */
#include "shooting/by_name.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/type_info.h"

namespace game::by_name {

engine::Component* ComponentOfType(const engine::GameObject* go, const char* type) {
    if (!go) return nullptr;
    // Component order decides, not closeness of type: an earlier component that matches through a
    // base beats a later exact match.
    for (engine::Component* c : go->Components())
        for (const engine::TypeInfo* t = &c->GetType(); t; t = t->base)
            if (t->name == type) return c;
    return nullptr;
}

// Only the first match is cast; if it is not a Behaviour the result is null, with no further
// search.
engine::Behaviour* BehaviourOfType(const engine::GameObject* go, const char* type) {
    return dynamic_cast<engine::Behaviour*>(ComponentOfType(go, type));
}

engine::Component* FirstInTree(const engine::GameObject* go,
                               const std::function<bool(engine::Component&)>& matches) {
    if (!go) return nullptr;
    for (engine::Component* c : go->Components())
        if (matches(*c)) return c;
    // Each child's whole subtree is searched before its next sibling.
    for (const engine::Transform* child : go->transform()->children())
        if (engine::Component* found = FirstInTree(child->gameObject(), matches)) return found;
    return nullptr;
}

engine::Component* StaticComponent(const char* name) {
    const engine::StaticFields::Entry* entry = engine::StaticFields::Instance().Find(name);
    if (!entry) return nullptr;
    const engine::Value v = entry->read();
    const engine::HandleValue* h = v.As<engine::HandleValue>();
    // Null covers a value that is not a handle, an id that finds no object, and an object that is
    // not a component.
    return h ? dynamic_cast<engine::Component*>(engine::LookupObject(h->id)) : nullptr;
}

std::optional<engine::Value> GetField(const engine::Component& c, const char* field) {
    const engine::FieldInfo* info = c.GetType().FindField(field);
    if (!info) return std::nullopt;
    return info->get(c);
}

bool SetField(engine::Component& c, const char* field, const engine::Value& v) {
    const engine::FieldInfo* info = c.GetType().FindField(field);
    if (!info) return false;
    info->set(c, v, nullptr);
    // True means that the field exists and set was called.
    return true;
}

bool Call(engine::Component& c, const char* method, const engine::Value* argument) {
    const engine::MethodInfo* info = c.GetType().FindMethod(method);
    if (!info) return false;
    info->call(c, argument);
    return true;
}

}  // namespace game::by_name
