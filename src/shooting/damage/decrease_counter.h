#pragma once
// On a target's root object, beside its DamageManager: counts the target's death once, by
// lowering the mission's remaining target count on "Tavrin Script".
#include "engine/runtime/component.h"

namespace game {

class DecreaseCounter : public engine::Behaviour {
    ENGINE_COMPONENT(DecreaseCounter, engine::Behaviour)
  public:
    bool flag = false;  // true from start until the death has been counted

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<DecreaseCounter>& t) {
        t.Field("flag", &DecreaseCounter::flag);
    }

  private:
    bool reportedMissingCounter_ = false;
};

}  // namespace game
