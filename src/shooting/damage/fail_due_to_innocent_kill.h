#pragma once
// On an innocent of the tutorial mission: a new player who kills it fails the mission with the
// innocent-kill message, and the tutorial overlay goes away.
#include "engine/runtime/component.h"

namespace game {

class FailDueToInnocentKill : public engine::Behaviour {
    ENGINE_COMPONENT(FailDueToInnocentKill, engine::Behaviour)
  public:
    bool flag = false;  // set on the first frame; cleared once the failure is declared

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<FailDueToInnocentKill>& t) {
        t.Field("flag", &FailDueToInnocentKill::flag);
    }
};

}  // namespace game
