/*
 * Answers a bullet strike on an object: OnHit plays a sound at the hit point, then spawns an
 * effect there and pushes the struck rigidbody. Each part has its own condition, so an unset sound
 * or effect skips only itself.
 */
#include "engine/ballistics/hit_receiver.h"

#include "engine/ballistics/sniper_bullet.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HitReceiver)

GameObject* HitReceiver::Root() const {
    GameObject* root = rootObject.Get();
    return root ? root : gameObject();
}

void HitReceiver::OnHit(const RaycastHit& hit, SniperBullet& bullet) {
    PlayHitSound(hit.point);
    DefaultHitEffect(hit, bullet);
}

void HitReceiver::PlayHitSound(Vector3 point) {
    if (!hitSound) return;
    if (GameObject* sound = Instantiate(hitSound, point, Quat::Identity()))
        Destroy(sound, soundLifetime);
}

void HitReceiver::DefaultHitEffect(const RaycastHit& hit, SniperBullet& bullet) {
    if (hitEffect) {
        // LookRotation needs a direction, so a hit with a zero normal turns the effect back along
        // the bullet's path.
        const Vector3 facing =
            Vec3::SqrMagnitude(hit.normal) > 0 ? hit.normal : -bullet.direction();
        if (GameObject* effect = Instantiate(hitEffect, hit.point, Quat::LookRotation(facing)))
            Destroy(effect, effectLifetime);
    }
    // Applied at the hit point rather than the centre, so an off-centre hit can also spin the
    // body.
    if (pushBody && hit.rigidbody && !hit.rigidbody->isKinematic && bullet.hitForce != 0)
        hit.rigidbody->AddForceAtPosition(bullet.direction() * static_cast<float>(bullet.hitForce),
                                          hit.point, ForceMode::Impulse);
}

}  // namespace engine
