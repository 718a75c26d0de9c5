#pragma once
// Reaching a part of a scene known only by name: a component by its type name, a class-wide
// handle or value by its registered name ("Type.field"), and reflected fields and methods.
// Whatever is not there reads as absent and does nothing.
#include "engine/runtime/component.h"
#include "engine/runtime/value.h"

#include <functional>
#include <optional>

namespace engine::by_name {

// Whether the component's type, or a base of it, has this name.
bool IsOfType(const Component& c, const char* type);
// The first component on the object whose type (or a base of it) has this name, or null.
Component* ComponentOfType(const GameObject* go, const char* type);
Behaviour* BehaviourOfType(const GameObject* go, const char* type);
// The same on the object or, failing that, on the nearest parent that has one.
Component* ComponentOfTypeInParents(const GameObject* go, const char* type);
// The first component in the tree below `go` (itself first, depth first, inactive objects
// included) that `matches`, or null.
Component* FirstInTree(const GameObject* go, const std::function<bool(Component&)>& matches);
// A class-wide value, or nothing when no such value is registered.
std::optional<Value> StaticValue(const char* name);
// The component a class-wide handle points at, or null.
Component* StaticComponent(const char* name);
// A reflected field, or nothing when the component has no such field.
std::optional<Value> GetField(const Component& c, const char* field);
// False when the component has no such field.
bool SetField(Component& c, const char* field, const Value& v);
// Calls a reflected method; false when the component has no such method.
bool Call(Component& c, const char* method, const Value* argument = nullptr);

}  // namespace engine::by_name
