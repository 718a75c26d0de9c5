#pragma once
// Turns its object to face along the world x axis shortly after it comes up.
#include "engine/runtime/component.h"

namespace game {

class RotateCaneraOf11 : public engine::Behaviour {
    ENGINE_COMPONENT(RotateCaneraOf11, engine::Behaviour)
  public:
    static constexpr float kDelay = 0.1f;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RotateCaneraOf11>&) {}

  private:
    engine::Coroutine Turn();
};

}  // namespace game
