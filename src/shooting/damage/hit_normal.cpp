/*
 * Hands each hit to the base receiver and involves no hit-point holder.
 */
#include "shooting/damage/hit_normal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Hit_Normal)

void Hit_Normal::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    HitReceiver::OnHit(hit, bullet);
}

}  // namespace game
