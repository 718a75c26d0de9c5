#pragma once
// Shows a blood object a fixed time after it first becomes active (on dead bodies).
#include "engine/runtime/component.h"

namespace game {

class OnBlood : public engine::Behaviour {
    ENGINE_COMPONENT(OnBlood, engine::Behaviour)
  public:
    float Time = 0;  // seconds
    engine::Ref<engine::GameObject> blood;

    void Start() override;
    void BloodOn();

    static void Reflect(engine::TypeBuilder<OnBlood>& t) {
        t.Field("Time", &OnBlood::Time)
            .Field("blood", &OnBlood::blood)
            .Method("BloodOn", &OnBlood::BloodOn);
    }
};

}  // namespace game
