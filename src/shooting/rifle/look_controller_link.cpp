#include "shooting/rifle/look_controller_link.h"

#include "engine/physics/character_controller.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/type_info.h"
#include "shooting/by_name.h"

namespace game {

namespace {

bool IsLookController(const engine::Component& c) {
    for (const engine::TypeInfo* t = &c.GetType(); t; t = t->base)
        if (t->name == LookControllerLink::kTypeName) return true;
    return false;
}

const engine::FieldInfo* FieldOf(const engine::Component* c, const char* field) {
    return c ? c->GetType().FindField(field) : nullptr;
}

}  // namespace

engine::Behaviour* LookControllerLink::FindBelow(const engine::GameObject& root) {
    return dynamic_cast<engine::Behaviour*>(by_name::FirstInTree(&root, IsLookController));
}

void LookControllerLink::SetFloat(const char* field, float value) {
    engine::Behaviour* c = controller_.Get();
    if (const engine::FieldInfo* f = FieldOf(c, field)) f->set(*c, engine::Value(value), nullptr);
}

float LookControllerLink::GetFloat(const char* field) const {
    engine::Behaviour* c = controller_.Get();
    const engine::FieldInfo* f = FieldOf(c, field);
    if (!f) return 0;
    float out = 0;
    engine::FieldCodec<float>::Read(out, f->get(*c), nullptr);
    return out;
}

void LookControllerLink::SetBool(const char* field, bool value) {
    engine::Behaviour* c = controller_.Get();
    if (const engine::FieldInfo* f = FieldOf(c, field)) f->set(*c, engine::Value(value), nullptr);
}

engine::Vector3 LookControllerLink::GetVector3(const char* field) const {
    engine::Behaviour* c = controller_.Get();
    const engine::FieldInfo* f = FieldOf(c, field);
    if (!f) return {0, 0, 0};
    engine::Vector3 out{0, 0, 0};
    engine::FieldCodec<engine::Vector3>::Read(out, f->get(*c), nullptr);
    return out;
}

void LookControllerLink::SetVector3(const char* field, engine::Vector3 value) {
    engine::Behaviour* c = controller_.Get();
    if (const engine::FieldInfo* f = FieldOf(c, field)) f->set(*c, engine::Value(value), nullptr);
}

void LookControllerLink::Call(const char* method, bool argument) {
    engine::Behaviour* c = controller_.Get();
    if (!c) return;
    if (const engine::MethodInfo* m = c->GetType().FindMethod(method)) {
        const engine::Value arg(argument);
        m->call(*c, &arg);
    }
}

float LookControllerLink::MoverSpeed() const {
    engine::Behaviour* c = controller_.Get();
    if (!c) return 0;
    const auto* mover = c->GetComponent<engine::CharacterController>();
    return mover ? engine::Vec3::Magnitude(mover->velocity()) : 0;
}

}  // namespace game
