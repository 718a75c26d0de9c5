#pragma once
// F5 switches between full screen at the display's resolution and a 1280 x 720 window.
#include "engine/runtime/component.h"

namespace game {

class FullScreenOption : public engine::Behaviour {
    ENGINE_COMPONENT(FullScreenOption, engine::Behaviour)
  public:
    void Update() override;
    static void Reflect(engine::TypeBuilder<FullScreenOption>&) {}
};

}  // namespace game
