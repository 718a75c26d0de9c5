#pragma once
// Circles its object around the target about the world forward axis.
#include "engine/runtime/component.h"

namespace game {

class rotate_around_bullet : public engine::Behaviour {
    ENGINE_COMPONENT(rotate_around_bullet, engine::Behaviour)
  public:
    engine::Ref<engine::Transform> target;
    float speed = 0;  // degrees per second

    void Update() override;

    static void Reflect(engine::TypeBuilder<rotate_around_bullet>& t) {
        t.Field("target", &rotate_around_bullet::target)
            .Field("speed", &rotate_around_bullet::speed);
    }
};

}  // namespace game
