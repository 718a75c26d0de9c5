#pragma once
// A rifle on a menu turntable: dragged while "Fire1" is held, otherwise it keeps turning and its
// speed settles to a slow spin.
#include "engine/runtime/component.h"

namespace game {

class gun_rotatation : public engine::Behaviour {
    ENGINE_COMPONENT(gun_rotatation, engine::Behaviour)
  public:
    static constexpr float kRestSpeed = 0.75f;

    float speed = 10;
    float rotSpeed = 0;

    void Update() override;

    static void Reflect(engine::TypeBuilder<gun_rotatation>& t) {
        t.Field("speed", &gun_rotatation::speed).Field("rotSpeed", &gun_rotatation::rotSpeed);
    }
};

}  // namespace game
