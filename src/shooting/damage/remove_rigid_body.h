#pragma once
// Freezes a falling object where it first lands: at its first collision its body turns kinematic
// and its capsule collider is switched off.
#include "engine/runtime/component.h"

namespace game {

class RemoveRigidBody : public engine::Behaviour {
    ENGINE_COMPONENT(RemoveRigidBody, engine::Behaviour)
  public:
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    bool landed_ = false;
};

}  // namespace game
