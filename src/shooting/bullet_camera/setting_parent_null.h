#pragma once
// Detaches its object from its parent, keeping its world pose, a set time after it comes up.
#include "engine/runtime/component.h"

namespace game {

class SettingParentNull : public engine::Behaviour {
    ENGINE_COMPONENT(SettingParentNull, engine::Behaviour)
  public:
    float Time = 0;  // seconds

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SettingParentNull>& t) {
        t.Field("Time", &SettingParentNull::Time);
    }

  private:
    engine::Coroutine Detach();
};

}  // namespace game
