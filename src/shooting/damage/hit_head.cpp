/*
 * Passes head hits to the DamageManager and raises the shared head_shot mark. OnHit deals
 * multiplied damage with the head index, while a touching bullet object goes through BulletContact
 * straight to Dead.
 */
#include "shooting/damage/hit_head.h"

#include "core/tags.h"
#include "engine/physics/collision.h"
#include "engine/runtime/statics.h"
#include "shooting/damage/receiver_damage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Hit_Head)
bool Hit_Head::head_shot = false;
ENGINE_STATIC_FIELD(Hit_Head, head_shot);

void Hit_Head::Start() {
    temp = false;
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void Hit_Head::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    // With the default multiplier a bullet of 35 deals 105, enough to kill a holder at 100.
    if (receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet)) head_shot = true;
    HitReceiver::OnHit(hit, bullet);
}

void Hit_Head::OnTriggerEnter(engine::Collider* other) {
    if (other) BulletContact(other->gameObject());
}

void Hit_Head::OnCollisionEnter(const engine::Collision& collision) {
    BulletContact(collision.gameObject);
}

void Hit_Head::BulletContact(const engine::GameObject* other) {
    if (!other || !other->CompareTag(tags::kBullet) || temp) return;
    temp = true;
    head_shot = true;
    // Index 0 rather than Suffix, so this path credits the plain score.
    if (DamageManager* holder = damageManage.Get()) holder->Dead(0);
}

}  // namespace game
