/*
 * Reacts to the first enemy or civilian collider entering the trigger by switching off its own
 * box. Only a civilian is then harmed, through methods called by name, so this code needs no
 * civilian header.
 */
#include "shooting/damage/pistol_damage.h"

#include "core/tags.h"
#include "engine/physics/collider.h"
#include "engine/runtime/by_name.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PistolDamage)

namespace {
constexpr const char* kCivilianType = "Civilian";

}  // namespace

void PistolDamage::DisableOwnBox() {
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void PistolDamage::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (other->CompareTag(tags::kEnemy)) {
        DisableOwnBox();
    } else if (other->CompareTag(tags::kCivilian)) {
        // Spent before the lookup, so the box goes off even if no civilian component is found.
        DisableOwnBox();
        // The civilian behind the collider: on its object or the nearest parent carrying one.
        if (engine::Component* civilian =
                engine::by_name::ComponentOfTypeInParents(other->gameObject(), kCivilianType)) {
            const engine::Value amount(DamageCivil);
            // Damage is delivered before the alert.
            engine::by_name::Call(*civilian, "DamageTake", &amount);
            engine::by_name::Call(*civilian, "AlertEnemy", nullptr);
        }
    }
}

}  // namespace game
