/*
 * Runs the death swap for a person who is hidden first and removed later. Hits with an index reach
 * Dead directly, other losses of `hp` reach it through Update, and the score credit follows
 * whether or not a body was made.
 */
#include "shooting/damage/damage_manager_2.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/random.h"
#include "shooting/damage/death_swap.h"

namespace game {

ENGINE_REGISTER_COMPONENT(damage_manager_2)

void damage_manager_2::Update() {
    if (hp <= 0) Dead(engine::Random::Range(0, static_cast<int>(deadbody.size())));
}

void damage_manager_2::ApplyDamage(int damage, engine::Vector3, float distance) {
    death::TakeDamage(hp, distancedamage, damage, distance);
}

void damage_manager_2::ApplyDamage(int damage, engine::Vector3, float distance, int suffix) {
    if (death::TakeDamage(hp, distancedamage, damage, distance) && hp <= 0) Dead(suffix);
}

void damage_manager_2::Dead(int suffix) {
    if (!swapped_ && death::ValidIndex(deadbody, suffix)) {
        if (engine::GameObject* body = death::SpawnAt(deadbody[suffix], *transform())) {
            // Stays false when SpawnAt gives null, which leaves the person visible and lets a
            // later Dead call try again.
            swapped_ = true;
            deadBody_ = body;
            CopyTransformsRecurse(transform(), body);
            engine::Destroy(body, kDeadBodyLifetime);
            engine::Destroy(gameObject(), kRemoveDelay);
            // Destroy only schedules the removal, so without this the person would stand inside
            // its own dead body for kRemoveDelay.
            gameObject()->SetActive(false);
        }
    }
    AfterDead(suffix);
}

void damage_manager_2::AfterDead(int suffix) {
    if (credited_) return;
    credited_ = true;
    death::CreditScore(Score, suffix, distancedamage);
}

void damage_manager_2::CopyTransformsRecurse(const engine::Transform* src,
                                             engine::GameObject* dst) {
    death::CopyTransformsRecurse(src, dst);
}

}  // namespace game
