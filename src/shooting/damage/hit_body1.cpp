/*
 * Sends each hit to the damage_manager_2, then to the base receiver.
 */
#include "shooting/damage/hit_body1.h"

#include "engine/runtime/statics.h"
#include "shooting/damage/receiver_damage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Hit_Body1)
bool Hit_Body1::body_shot = false;
ENGINE_STATIC_FIELD(Hit_Body1, body_shot);

void Hit_Body1::Start() {
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void Hit_Body1::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    // The mark is raised only when a holder took the call, even if that holder was already dead.
    if (receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet)) body_shot = true;
    HitReceiver::OnHit(hit, bullet);
}

}  // namespace game
