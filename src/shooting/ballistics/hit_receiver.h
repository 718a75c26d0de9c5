#pragma once
// The receiving end of a bullet: a behaviour on a collider that the bullet calls when it strikes
// that collider. Games derive from it and override OnHit; the base's OnHit plays the hit sound
// at the point and runs the default hit effect (an effect object at the point, and a push on the
// struck body along the bullet's path).
#include "engine/physics/physics.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/component.h"

namespace game {

class SniperBullet;

class HitReceiver : public engine::Behaviour {
    ENGINE_COMPONENT(HitReceiver, engine::Behaviour)
  public:
    // The object this collider belongs to (a person's root for a body part); the receiver's own
    // object when not set.
    engine::Ref<engine::GameObject> rootObject;
    engine::PrefabRef hitSound;       // spawned at the hit point; carries a sound that plays on awake
    float soundLifetime = 2;  // seconds before the spawned sound object is removed
    engine::PrefabRef hitEffect;      // spawned at the hit point, facing out of the surface
    float effectLifetime = 3;
    bool pushBody = true;  // the default effect pushes the struck body by the bullet's force

    engine::GameObject* Root() const;

    // Called by the bullet when it strikes this receiver's collider.
    virtual void OnHit(const engine::RaycastHit& hit, SniperBullet& bullet);

    // The base's two parts, for receivers that override OnHit and still want them.
    void PlayHitSound(engine::Vector3 point);
    void DefaultHitEffect(const engine::RaycastHit& hit, SniperBullet& bullet);

    static void Reflect(engine::TypeBuilder<HitReceiver>& t) {
        t.Field("rootObject", &HitReceiver::rootObject)
            .Field("hitSound", &HitReceiver::hitSound)
            .Field("soundLifetime", &HitReceiver::soundLifetime)
            .Field("hitEffect", &HitReceiver::hitEffect)
            .Field("effectLifetime", &HitReceiver::effectLifetime)
            .Field("pushBody", &HitReceiver::pushBody);
    }
};

}  // namespace game
