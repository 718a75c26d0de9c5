/*
 * Passes bullet hits on the body to the DamageManager and raises the shared body_shot mark. Ray
 * hits go through OnHit and cost `hp`, while physical contacts, trigger or collision, meet in
 * BulletContact and call Dead directly.
 */
#include "shooting/damage/hit_body.h"

#include "core/tags.h"
#include "engine/physics/collision.h"
#include "engine/runtime/statics.h"
#include "shooting/damage/receiver_damage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Hit_Body)
bool Hit_Body::body_shot = false;
ENGINE_STATIC_FIELD(Hit_Body, body_shot);

void Hit_Body::Start() {
    temp = false;
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void Hit_Body::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    if (receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet)) body_shot = true;
    HitReceiver::OnHit(hit, bullet);
}

void Hit_Body::OnTriggerEnter(engine::Collider* other) {
    if (other) BulletContact(other->gameObject());
}

void Hit_Body::OnCollisionEnter(const engine::Collision& collision) {
    BulletContact(collision.gameObject);
}

void Hit_Body::BulletContact(const engine::GameObject* other) {
    if (!other || !other->CompareTag(tags::kBullet) || temp) return;
    // One bullet can report both a trigger and a collision, or several contacts; only the first
    // counts.
    temp = true;
    body_shot = true;
    if (DamageManager* holder = damageManage.Get()) holder->Dead(0);
}

}  // namespace game
