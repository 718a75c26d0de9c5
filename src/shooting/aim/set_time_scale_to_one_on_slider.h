#pragma once
// Ends the intro's freeze when a touch begins on the object named "Slider".
#include "engine/runtime/component.h"

namespace game {

class SetTimeScaleToOneOnSlider : public engine::Behaviour {
    ENGINE_COMPONENT(SetTimeScaleToOneOnSlider, engine::Behaviour)
  public:
    void Update() override;
    static void Reflect(engine::TypeBuilder<SetTimeScaleToOneOnSlider>&) {}
};

}  // namespace game
