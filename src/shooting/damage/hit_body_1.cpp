/*
 * Sends each hit to the damage_manager_1, then to the base receiver.
 */
#include "shooting/damage/hit_body_1.h"

#include "engine/runtime/statics.h"
#include "shooting/damage/receiver_damage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(hit_body_1)
bool hit_body_1::body_shot = false;
ENGINE_STATIC_FIELD(hit_body_1, body_shot);

void hit_body_1::Start() {
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void hit_body_1::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    if (receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet)) body_shot = true;
    // Runs with or without a holder, so the base reaction does not depend on damage being dealt.
    HitReceiver::OnHit(hit, bullet);
}

}  // namespace game
