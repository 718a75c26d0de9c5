#pragma once
// The part every damaging hit receiver shares: turn the bullet's hit into the holder's damage.
#include "shooting/ballistics/sniper_bullet.h"
#include "engine/physics/collider.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"

namespace game::receiver {

// Distance from the shot's origin to the hit point; the bullet's damage times `damageMult`,
// truncated toward zero; the bullet's push as the velocity. False when there is no holder.
template <class Holder>
bool ApplyHit(Holder* holder, float damageMult, int suffix, const engine::RaycastHit& hit,
              const game::SniperBullet& bullet) {
    const float distance = engine::Vec3::Distance(bullet.origin, hit.point);
    if (!holder) return false;
    const int damage = static_cast<int>(damageMult * static_cast<float>(bullet.damage));
    const engine::Vector3 velosity = bullet.direction() * static_cast<float>(bullet.hitForce);
    holder->ApplyDamage(damage, velosity, distance, suffix);
    return true;
}

// The holder a receiver works on: the one set in the scene, else the one on its root object.
template <class Holder>
void TakeHolderFromRoot(engine::Ref<Holder>& holder, const engine::GameObject* root) {
    if (!holder && root) holder = root->GetComponent<Holder>();
}

}  // namespace game::receiver
