/*
 * Plays a death on the person's own animator and credits the score once. Since nothing is removed,
 * `hp` stays at or below zero and Update keeps calling Dead each frame; setting the same bool
 * again changes nothing, and credited_ stops a second credit.
 */
#include "shooting/damage/damage_manager1.h"

#include "core/anim_names.h"
#include "engine/anim/animator.h"
#include "engine/runtime/random.h"
#include "shooting/damage/death_swap.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DamageManager1)

void DamageManager1::Start() {
    flag = true;
}

void DamageManager1::Update() {
    if (hp <= 0) Dead(engine::Random::Range(0, static_cast<int>(deadbody.size())));
}

void DamageManager1::ApplyDamage(int damage, engine::Vector3, float distance) {
    death::TakeDamage(hp, distancedamage, damage, distance);
}

void DamageManager1::ApplyDamage(int damage, engine::Vector3, float distance, int suffix) {
    if (death::TakeDamage(hp, distancedamage, damage, distance) && hp <= 0) Dead(suffix);
}

void DamageManager1::Dead(int suffix) {
    if (death::ValidIndex(deadbody, suffix)) {
        engine::Animator* animator = GetComponent<engine::Animator>();
        // The animator on this object wins; one on a child is the fallback.
        if (!animator) animator = GetComponentInChildren<engine::Animator>();
        if (animator) animator->SetBool(params::kDeath, true);
    }
    // Runs even when the index is out of range or no animator was found.
    AfterDead(suffix);
}

void DamageManager1::AfterDead(int suffix) {
    if (credited_) return;
    credited_ = true;
    death::CreditScore(Score, suffix, distancedamage);
}

}  // namespace game
