/*
 * Moves a bullet in one straight stretch per frame, ray-testing the stretch before moving so that
 * a thin collider between two positions is not skipped. A hit goes from Step to Strike, which
 * settles the bullet's own state and then has DeliverHit call the receivers. Once hasHit_ is set
 * Update does nothing more, until Fire clears it and starts a new path.
 */
#include "shooting/ballistics/sniper_bullet.h"

#include "shooting/ballistics/hit_receiver.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(SniperBullet)

void SniperBullet::Awake() {
    origin = transform()->position();
}

void SniperBullet::Fire(engine::Vector3 from, engine::Vector3 dir) {
    transform()->SetPositionAndRotation(from, engine::Quat::LookRotation(dir));
    origin = from;
    travelled_ = 0;
    age_ = 0;
    hasHit_ = false;
}

engine::Vector3 SniperBullet::direction() const {
    return transform()->forward();
}

bool SniperBullet::Step(float length, engine::RaycastHit& hit) const {
    if (length <= 0) return false;
    const engine::Transform* self = transform();
    // The first hit not on the bullet itself is taken, so this relies on RaycastAll listing the
    // nearest first.
    for (const engine::RaycastHit& h :
         engine::Physics::RaycastAll(self->position(), direction(), length, layerMask)) {
        // Colliders on the bullet itself never stop it.
        if (h.transform && (h.transform == self || h.transform->IsChildOf(self))) continue;
        hit = h;
        return true;
    }
    return false;
}

void SniperBullet::Update() {
    if (hasHit_) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    // At speed 400 a 0.02 second frame covers 8 units, but with 1496 of 1500 travelled only the
    // last 4 are tested.
    const float left = std::max(0.0f, maxDistance - travelled_);
    const float length = speed > 0 ? std::min(left, speed * dt) : left;
    engine::RaycastHit hit;
    if (Step(length, hit)) {
        Strike(hit);
        return;
    }
    transform()->SetPosition(transform()->position() + direction() * length);
    travelled_ += length;
    if (speed <= 0 || travelled_ >= maxDistance || age_ >= lifeTime) engine::Destroy(gameObject());
}

// State and position are set before delivery, so a receiver's OnHit already sees hasHit, lastHit
// and the full travelled distance.
void SniperBullet::Strike(const engine::RaycastHit& hit) {
    hasHit_ = true;
    lastHit_ = hit;
    travelled_ += hit.distance;
    transform()->SetPosition(hit.point);
    DeliverHit(hit, *this);
    if (destroyOnHit) engine::Destroy(gameObject());
}

int SniperBullet::DeliverHit(const engine::RaycastHit& hit, SniperBullet& bullet) {
    if (!hit.collider) return 0;
    engine::GameObject* struck = hit.collider->gameObject();
    // A receiver's OnHit may remove objects; the handles tell which receivers are still there.
    std::vector<engine::Ref<HitReceiver>> receivers;
    for (HitReceiver* r : struck->GetComponents<HitReceiver>()) receivers.emplace_back(r);
    const engine::Ref<SniperBullet> self(&bullet);
    int delivered = 0;
    for (const engine::Ref<HitReceiver>& r : receivers) {
        HitReceiver* receiver = r.Get();
        // An earlier OnHit may have destroyed this receiver or the bullet; without the bullet, the
        // remaining receivers are skipped and not counted.
        if (!receiver || !self) continue;
        engine::Engine::Current().Guard(receiver, "OnHit", [&] { receiver->OnHit(hit, bullet); });
        ++delivered;
    }
    return delivered;
}

}  // namespace game
