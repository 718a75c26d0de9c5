/*
 * Turns lost hit points into one body swap and one score credit. Damage comes through ApplyDamage
 * or from outside writes to `hp`; Dead then runs from the hit itself or from Update, and always
 * ends in AfterDead. The swap and the credit have separate guards, so either can happen without
 * the other.
 */
#include "shooting/damage/damage_manager.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/random.h"
#include "shooting/damage/death_swap.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DamageManager)

void DamageManager::Start() {
    flag = true;
}

void DamageManager::Update() {
    if (hp <= 0) Dead(engine::Random::Range(0, static_cast<int>(deadbody.size())));
}

void DamageManager::ApplyDamage(int damage, engine::Vector3, float distance) {
    death::TakeDamage(hp, distancedamage, damage, distance);
}

void DamageManager::ApplyDamage(int damage, engine::Vector3, float distance, int suffix) {
    // A holder that was already dead makes TakeDamage return false, so a later hit cannot call
    // Dead again with another index.
    if (death::TakeDamage(hp, distancedamage, damage, distance) && hp <= 0) Dead(suffix);
}

void DamageManager::Dead(int suffix) {
    if (!swapped_ && death::ValidIndex(deadbody, suffix)) {
        if (engine::GameObject* body = death::SpawnAt(deadbody[suffix], *transform())) {
            // Set only once a body exists: after a null spawn the person stays and the next Update
            // tries again.
            swapped_ = true;
            deadBody_ = body;
            CopyTransformsRecurse(transform(), body);
            engine::Destroy(body, kDeadBodyLifetime);
            engine::Destroy(gameObject(), kRemoveDelay);
        }
    }
    AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
    if (credited_) return;
    credited_ = true;
    death::CreditScore(Score, suffix, distancedamage);
}

void DamageManager::CopyTransformsRecurse(const engine::Transform* src, engine::GameObject* dst) {
    death::CopyTransformsRecurse(src, dst);
}

}  // namespace game
