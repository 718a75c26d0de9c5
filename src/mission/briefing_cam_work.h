#pragma once
// The briefing camera: starts at the level object's first child and settles behind and above its
// second child (the mission's target), turning to look at it.
#include "engine/runtime/component.h"

namespace game {

class briefing_cam_work : public engine::Behaviour {
    ENGINE_COMPONENT(briefing_cam_work, engine::Behaviour)
  public:
    engine::Ref<engine::Transform> target;
    float distance = 3;
    float height = 3;
    float damping = 5;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10;
    bool main_cam = false;  // keep the start and target the scene gave

    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<briefing_cam_work>& t) {
        t.Field("target", &briefing_cam_work::target)
            .Field("distance", &briefing_cam_work::distance)
            .Field("height", &briefing_cam_work::height)
            .Field("damping", &briefing_cam_work::damping)
            .Field("smoothRotation", &briefing_cam_work::smoothRotation)
            .Field("followBehind", &briefing_cam_work::followBehind)
            .Field("rotationDamping", &briefing_cam_work::rotationDamping)
            .Field("main_cam", &briefing_cam_work::main_cam);
    }
};

}  // namespace game
