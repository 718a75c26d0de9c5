#pragma once
#include "engine/runtime/component.h"

namespace game {

// The outcome controller's back key, next to GameStat on "Tavrin Script": opens and closes its
// pause panel, at most once per 0.1 s while the key is held.
class EscapeButtonGamePlay : public engine::Behaviour {
    ENGINE_COMPONENT(EscapeButtonGamePlay, engine::Behaviour)
  public:
    bool PauseFlag = false;  // true: the outcome controller's pause panel is closed
    bool flag = false;       // true: the key may act

    void Start() override;
    void Update() override;
    void SetFlag() { flag = true; }

    static void Reflect(engine::TypeBuilder<EscapeButtonGamePlay>& t) {
        t.Field("PauseFlag", &EscapeButtonGamePlay::PauseFlag)
            .Field("flag", &EscapeButtonGamePlay::flag)
            .Method("SetFlag", &EscapeButtonGamePlay::SetFlag);
    }
};

}  // namespace game
