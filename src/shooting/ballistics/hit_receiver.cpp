/*
 * Answers a bullet's strike with a sound object, an effect object and a push on the struck body.
 * OnHit merely runs PlayHitSound and DefaultHitEffect in turn. Spawned objects are given to
 * Destroy with a lifetime at once, so no list of them is kept.
 */
#include "shooting/ballistics/hit_receiver.h"

#include "shooting/ballistics/sniper_bullet.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HitReceiver)

engine::GameObject* HitReceiver::Root() const {
    engine::GameObject* root = rootObject.Get();
    return root ? root : gameObject();
}

void HitReceiver::OnHit(const engine::RaycastHit& hit, SniperBullet& bullet) {
    PlayHitSound(hit.point);
    DefaultHitEffect(hit, bullet);
}

void HitReceiver::PlayHitSound(engine::Vector3 point) {
    if (!hitSound) return;
    if (engine::GameObject* sound = engine::Instantiate(hitSound, point, engine::Quat::Identity()))
        engine::Destroy(sound, soundLifetime);
}

void HitReceiver::DefaultHitEffect(const engine::RaycastHit& hit, SniperBullet& bullet) {
    if (hitEffect) {
        // A zero normal gives no direction to look along, so the effect then faces back toward
        // where the bullet came from.
        const engine::Vector3 facing =
            engine::Vec3::SqrMagnitude(hit.normal) > 0 ? hit.normal : -bullet.direction();
        if (engine::GameObject* effect = engine::Instantiate(hitEffect, hit.point, engine::Quat::LookRotation(facing)))
            engine::Destroy(effect, effectLifetime);
    }
    // Kinematic bodies do not respond to forces. Pushing at the hit point rather than the centre
    // also lets an off-centre hit spin the body.
    if (pushBody && hit.rigidbody && !hit.rigidbody->isKinematic && bullet.hitForce != 0)
        hit.rigidbody->AddForceAtPosition(bullet.direction() * static_cast<float>(bullet.hitForce),
                                          hit.point, engine::ForceMode::Impulse);
}

}  // namespace game
