#pragma once
// A rifle model on the shop's turntable: it spins slowly by itself and follows a drag across it.
#include "engine/runtime/component.h"

namespace game {

class rotate_object : public engine::Behaviour {
    ENGINE_COMPONENT(rotate_object, engine::Behaviour)
  public:
    static constexpr float kSpinSpeed = 10;  // degrees per second

    float rotSpeed = 5;

    void Update() override;
    bool dragging() const { return dragging_; }

    static void Reflect(engine::TypeBuilder<rotate_object>& t) {
        t.Field("rotSpeed", &rotate_object::rotSpeed);
    }

  private:
    bool PressedOnSelf() const;
    bool dragging_ = false;
};

}  // namespace game
