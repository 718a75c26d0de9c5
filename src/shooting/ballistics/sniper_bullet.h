#pragma once
// A bullet that travels along its forward axis at `speed`, ray-testing each frame's stretch of
// its path (solid colliders only, its own ignored). On the first hit it stops at the point, hands
// the hit to every HitReceiver on the struck collider's object and removes itself. A speed of 0
// makes the whole path one ray on its first frame. It also removes itself after `maxDistance`
// or `lifeTime`, whichever comes first.
#include "engine/physics/physics.h"
#include "engine/runtime/component.h"

namespace game {

class SniperBullet : public engine::Behaviour {
    ENGINE_COMPONENT(SniperBullet, engine::Behaviour)
  public:
    int damage = 100;
    int hitForce = 50;  // impulse along the path, given to what it strikes
    float speed = 400;  // units per second of scaled time; 0 strikes at once
    float maxDistance = 1500;
    float lifeTime = 5;  // seconds of scaled time
    int layerMask = engine::Layers::DefaultRaycastMask;
    bool destroyOnHit = true;
    engine::Vector3 origin{0, 0, 0};  // where it was shot from: its position when created or fired

    // Places the bullet at `from`, aims it along `direction` and starts its path there.
    void Fire(engine::Vector3 from, engine::Vector3 direction);
    engine::Vector3 direction() const;
    float travelled() const { return travelled_; }
    bool hasHit() const { return hasHit_; }
    const engine::RaycastHit& lastHit() const { return lastHit_; }

    // Hands a hit to every HitReceiver on the struck collider's object; returns how many took it.
    static int DeliverHit(const engine::RaycastHit& hit, SniperBullet& bullet);

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SniperBullet>& t) {
        t.Field("damage", &SniperBullet::damage)
            .Field("hitForce", &SniperBullet::hitForce)
            .Field("speed", &SniperBullet::speed)
            .Field("maxDistance", &SniperBullet::maxDistance)
            .Field("lifeTime", &SniperBullet::lifeTime)
            .Field("layerMask", &SniperBullet::layerMask)
            .Field("destroyOnHit", &SniperBullet::destroyOnHit)
            .Field("origin", &SniperBullet::origin);
    }

  private:
    bool Step(float length, engine::RaycastHit& hit) const;
    void Strike(const engine::RaycastHit& hit);
    float travelled_ = 0;
    float age_ = 0;
    bool hasHit_ = false;
    engine::RaycastHit lastHit_;
};

}  // namespace game
