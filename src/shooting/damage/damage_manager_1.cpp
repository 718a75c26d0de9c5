/*
 * Drops a single body when `hp` reaches zero, either from the hit that carries an index or from
 * the next Update. No score is credited here.
 */
#include "shooting/damage/damage_manager_1.h"

#include "shooting/damage/death_swap.h"

namespace game {

ENGINE_REGISTER_COMPONENT(damage_manager_1)

void damage_manager_1::Update() {
    if (hp <= 0) DropBody();
}

void damage_manager_1::ApplyDamage(int damage, engine::Vector3, float distance) {
    death::TakeDamage(hp, distancedamage, damage, distance);
}

void damage_manager_1::ApplyDamage(int damage, engine::Vector3, float distance, int) {
    if (death::TakeDamage(hp, distancedamage, damage, distance) && hp <= 0) DropBody();
}

void damage_manager_1::DropBody() {
    if (dropped_) return;
    // Set before the spawn, so an empty list or a null result is not retried.
    dropped_ = true;
    if (!deadbody.empty()) deadBody_ = death::SpawnAt(deadbody[0], *transform());
}

}  // namespace game
