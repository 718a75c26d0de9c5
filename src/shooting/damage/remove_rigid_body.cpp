/*
 * Acts on the first collision only: a latch turns later contacts away, and a missing body or
 * capsule is skipped without stopping the other step.
 */
#include "shooting/damage/remove_rigid_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RemoveRigidBody)

void RemoveRigidBody::OnCollisionEnter(const engine::Collision&) {
    if (landed_) return;
    landed_ = true;
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (engine::CapsuleCollider* capsule = GetComponent<engine::CapsuleCollider>())
        capsule->SetEnabled(false);
}

}  // namespace game
