#pragma once
// The tracer of a shot that decided nothing: it flies straight ahead on game time, is gone after
// a while, and is gone at once when it reaches a near-miss volume named "Trigger".
#include "engine/runtime/component.h"

namespace game {

class MoveBullet : public engine::Behaviour {
    ENGINE_COMPONENT(MoveBullet, engine::Behaviour)
  public:
    static constexpr float kLifetime = 2.5f;  // seconds of game time
    static constexpr float kSpeed = 15;       // units per second of game time

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<MoveBullet>&) {}
};

}  // namespace game
