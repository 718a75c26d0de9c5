/*
 * Flies a bullet along its own forward axis every frame and removes it by timer or on touching a
 * trigger volume, whichever comes first.
 */
#include "shooting/rifle/move_bullet.h"

#include "core/scene_names.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MoveBullet)

void MoveBullet::Start() {
    engine::Destroy(gameObject(), kLifetime);
}

void MoveBullet::Update() {
    // Scaling by the frame's time keeps the speed independent of frame rate: at 60 frames per
    // second each step is 15 / 60 = 0.25 units.
    transform()->Translate(engine::Vec3::forward * (kSpeed * engine::Time::deltaTime()),
                           engine::Space::Self);
}

void MoveBullet::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->name() != names::kTrigger) return;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    engine::Destroy(gameObject());
}

}  // namespace game
