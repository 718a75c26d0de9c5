#pragma once
// Marks the object that fits the UI to the device; the engine's canvases scale by themselves.
#include "engine/runtime/component.h"

namespace game {

class Device_Size : public engine::Behaviour {
    ENGINE_COMPONENT(Device_Size, engine::Behaviour)
  public:
    static void Reflect(engine::TypeBuilder<Device_Size>&) {}
};

}  // namespace game
