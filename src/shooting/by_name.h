#pragma once
// How the rifle reaches the parts of the game it knows only by name: a component found by its
// type name, a class-wide handle by its registered name ("pause_game.instance"), and reflected
// fields and methods. Whatever is not there reads as absent and does nothing.
#include "engine/runtime/component.h"
#include "engine/runtime/value.h"

#include <functional>
#include <optional>

namespace game::by_name {

// The first component on the object whose type (or a base of it) has this name, or null.
engine::Component* ComponentOfType(const engine::GameObject* go, const char* type);
engine::Behaviour* BehaviourOfType(const engine::GameObject* go, const char* type);
// The first component in the tree below `go` (itself first, depth first, inactive objects
// included) that `matches`, or null.
engine::Component* FirstInTree(const engine::GameObject* go,
                               const std::function<bool(engine::Component&)>& matches);
// The component a class-wide handle points at, or null.
engine::Component* StaticComponent(const char* name);
// A reflected field, or nothing when the component has no such field.
std::optional<engine::Value> GetField(const engine::Component& c, const char* field);
// False when the component has no such field.
bool SetField(engine::Component& c, const char* field, const engine::Value& v);
// Calls a reflected method; false when the component has no such method.
bool Call(engine::Component& c, const char* method, const engine::Value* argument = nullptr);

}  // namespace game::by_name
