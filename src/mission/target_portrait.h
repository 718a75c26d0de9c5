#pragma once
// On the portrait camera of the gameplay scene: at the start of the mission it frames the head
// and shoulders of the mission's target (the person tagged "floor" in the level object, else the
// first armed target) and takes one picture into its target texture, which the briefing and the
// heads-up display show as the target's picture.
#include "engine/runtime/component.h"

namespace game {

class TargetPortrait : public engine::Behaviour {
    ENGINE_COMPONENT(TargetPortrait, engine::Behaviour)
  public:
    float distance = 1.45f;  // in front of the face
    float lookDrop =
        0.03f;           // the picture is centred this far below the head, to take in the shoulders
    float lift = 0.06f;  // and taken from this much above its centre

    // Taken once, after the first frame's animation has posed the people.
    void LateUpdate() override;

    // The level object's person the picture shows; null when it has none.
    static engine::GameObject* FindTarget(engine::GameObject* level);

    static void Reflect(engine::TypeBuilder<TargetPortrait>& t) {
        t.Field("distance", &TargetPortrait::distance)
            .Field("lift", &TargetPortrait::lift)
            .Field("lookDrop", &TargetPortrait::lookDrop);
    }

  private:
    bool taken_ = false;
};

}  // namespace game
