#pragma once
// On a fleeing character: reaching an escape point (a trigger named "Fail Cube") loses the
// target, unless the mission has already failed through an innocent hit.
#include "engine/runtime/component.h"

namespace game {

class LevelFailOnCubeTouch : public engine::Behaviour {
    ENGINE_COMPONENT(LevelFailOnCubeTouch, engine::Behaviour)
  public:
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<LevelFailOnCubeTouch>&) {}
};

}  // namespace game
