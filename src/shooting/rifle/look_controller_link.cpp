/*
 * Turns typed reads and writes into by-name access on the bound look controller. Setters wrap the
 * argument in an engine::Value, and getters decode one back into the requested type. The reference
 * is resolved anew on each call, so Bind has to come first for any of them to have an effect.
 */
#include "shooting/rifle/look_controller_link.h"

#include "engine/physics/character_controller.h"
#include "engine/runtime/by_name.h"
#include "engine/runtime/game_object.h"

#include <optional>

namespace game {

namespace {

bool IsLookController(const engine::Component& c) {
    return engine::by_name::IsOfType(c, LookControllerLink::kTypeName);
}

// Writes a reflected field of the controller, when there is one and it has the field.
void Set(engine::Behaviour* c, const char* field, const engine::Value& v) {
    if (c) engine::by_name::SetField(*c, field, v);
}

// Reads a reflected field of the controller, or `fallback`.
template <class T>
T Get(const engine::Behaviour* c, const char* field, T fallback) {
    // A missing controller and a missing field both end as an empty optional, and so as the
    // fallback.
    const std::optional<engine::Value> v = c ? engine::by_name::GetField(*c, field) : std::nullopt;
    if (!v) return fallback;
    // Starts as the fallback, so whatever the codec leaves unwritten keeps that value.
    T out = fallback;
    engine::FieldCodec<T>::Read(out, *v, nullptr);
    return out;
}

}  // namespace

engine::Behaviour* LookControllerLink::FindBelow(const engine::GameObject& root) {
    // The cast gives null when nothing was found or the match is not a Behaviour.
    return dynamic_cast<engine::Behaviour*>(engine::by_name::FirstInTree(&root, IsLookController));
}

void LookControllerLink::SetFloat(const char* field, float value) {
    Set(controller_.Get(), field, engine::Value(value));
}

float LookControllerLink::GetFloat(const char* field) const {
    return Get<float>(controller_.Get(), field, 0);
}

void LookControllerLink::SetBool(const char* field, bool value) {
    Set(controller_.Get(), field, engine::Value(value));
}

engine::Vector3 LookControllerLink::GetVector3(const char* field) const {
    return Get<engine::Vector3>(controller_.Get(), field, {0, 0, 0});
}

void LookControllerLink::SetVector3(const char* field, engine::Vector3 value) {
    Set(controller_.Get(), field, engine::Value(value));
}

void LookControllerLink::Call(const char* method, bool argument) {
    engine::Behaviour* c = controller_.Get();
    if (!c) return;
    const engine::Value arg(argument);
    engine::by_name::Call(*c, method, &arg);
}

float LookControllerLink::MoverSpeed() const {
    engine::Behaviour* c = controller_.Get();
    if (!c) return 0;
    // The mover is looked up on the controller's own object. Its speed covers all three axes: a
    // velocity of (3, 0, 4) gives 5.
    const auto* mover = c->GetComponent<engine::CharacterController>();
    return mover ? engine::Vec3::Magnitude(mover->velocity()) : 0;
}

}  // namespace game
