#include "shooting/damage/pistol_damage.h"

#include "core/tags.h"
#include "engine/physics/collider.h"
#include "engine/runtime/type_info.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PistolDamage)

namespace {
constexpr const char* kCivilianType = "Civilian";

// The civilian behind a collider: on its object or the nearest parent carrying one.
engine::Component* CivilianOf(engine::GameObject* go) {
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (engine::Component* c : t->gameObject()->Components())
            for (const engine::TypeInfo* type = &c->GetType(); type; type = type->base)
                if (type->name == kCivilianType) return c;
    return nullptr;
}

void Call(engine::Component& c, const char* method, const engine::Value* argument) {
    if (const engine::MethodInfo* info = c.GetType().FindMethod(method)) info->call(c, argument);
}
}  // namespace

void PistolDamage::DisableOwnBox() {
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void PistolDamage::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (other->CompareTag(tags::kEnemy)) {
        DisableOwnBox();
    } else if (other->CompareTag(tags::kCivilian)) {
        DisableOwnBox();
        if (engine::Component* civilian = CivilianOf(other->gameObject())) {
            const engine::Value amount(DamageCivil);
            Call(*civilian, "DamageTake", &amount);
            Call(*civilian, "AlertEnemy", nullptr);
        }
    }
}

}  // namespace game
