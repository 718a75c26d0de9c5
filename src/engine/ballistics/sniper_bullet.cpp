/*
 * Moves a bullet by casting a ray over each frame's path, so it cannot skip through thin colliders
 * between frames. Update asks Step for a hit; Strike then records it and DeliverHit passes it to
 * the receivers on the struck object. Without a hit the bullet advances until its distance or
 * lifetime runs out.
 */
#include "engine/ballistics/sniper_bullet.h"

#include "engine/ballistics/hit_receiver.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(SniperBullet)

void SniperBullet::Awake() {
    origin = transform()->position();
}

void SniperBullet::Fire(Vector3 from, Vector3 dir) {
    transform()->SetPositionAndRotation(from, Quat::LookRotation(dir));
    origin = from;
    travelled_ = 0;
    age_ = 0;
    hasHit_ = false;
}

Vector3 SniperBullet::direction() const {
    return transform()->forward();
}

// Takes the first foreign collider in RaycastAll's order; hit stays untouched when the result is
// false.
bool SniperBullet::Step(float length, RaycastHit& hit) const {
    if (length <= 0) return false;
    const Transform* self = transform();
    for (const RaycastHit& h :
         Physics::RaycastAll(self->position(), direction(), length, layerMask)) {
        // Colliders on the bullet itself never stop it.
        if (h.transform && (h.transform == self || h.transform->IsChildOf(self))) continue;
        hit = h;
        return true;
    }
    return false;
}

void SniperBullet::Update() {
    if (hasHit_) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    const float left = std::max(0.0f, maxDistance - travelled_);
    // With 990 of 1000 travelled and speed * dt at 18, length is 10. A speed of zero or less
    // covers the whole remaining range in one update.
    const float length = speed > 0 ? std::min(left, speed * dt) : left;
    RaycastHit hit;
    if (Step(length, hit)) {
        Strike(hit);
        return;
    }
    transform()->SetPosition(transform()->position() + direction() * length);
    travelled_ += length;
    if (speed <= 0 || travelled_ >= maxDistance || age_ >= lifeTime) Destroy(gameObject());
}

void SniperBullet::Strike(const RaycastHit& hit) {
    // Set before delivery, so a bullet that is kept after its hit does not move or strike again.
    hasHit_ = true;
    lastHit_ = hit;
    travelled_ += hit.distance;
    transform()->SetPosition(hit.point);
    DeliverHit(hit, *this);
    if (destroyOnHit) Destroy(gameObject());
}

int SniperBullet::DeliverHit(const RaycastHit& hit, SniperBullet& bullet) {
    if (!hit.collider) return 0;
    GameObject* struck = hit.collider->gameObject();
    // A receiver's OnHit may remove objects; the handles tell which receivers are still there.
    std::vector<Ref<HitReceiver>> receivers;
    for (HitReceiver* r : struck->GetComponents<HitReceiver>()) receivers.emplace_back(r);
    const Ref<SniperBullet> self(&bullet);
    int delivered = 0;
    for (const Ref<HitReceiver>& r : receivers) {
        HitReceiver* receiver = r.Get();
        // An earlier OnHit may have removed this receiver or the bullet, so both are checked again
        // before each call.
        if (!receiver || !self) continue;
        Engine::Current().Guard(receiver, "OnHit", [&] { receiver->OnHit(hit, bullet); });
        ++delivered;
    }
    return delivered;
}

}  // namespace engine
