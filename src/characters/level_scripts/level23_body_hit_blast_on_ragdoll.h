#pragma once
// On a dead-body template of mission 23: the body blows up when the kill was not a head hit (the
// mission has counted no head shot).
#include "engine/runtime/component.h"

namespace game {

class Level23BodyHitBlastOnRagdoll : public engine::Behaviour {
    ENGINE_COMPONENT(Level23BodyHitBlastOnRagdoll, engine::Behaviour)
  public:
    engine::Ref<engine::GameObject> Blast;

    void Start() override;

    static void Reflect(engine::TypeBuilder<Level23BodyHitBlastOnRagdoll>& t) {
        t.Field("Blast", &Level23BodyHitBlastOnRagdoll::Blast);
    }
};

}  // namespace game
