#pragma once
// A camera that eases toward its target plus an offset on each physics step and looks at it.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace game {

class MyCameraFollow : public engine::Behaviour {
    ENGINE_COMPONENT(MyCameraFollow, engine::Behaviour)
  public:
    engine::Ref<engine::Transform> target;
    float smoothSpeed = 0.125f;  // fraction of the remaining way per step
    engine::Vector3 offset{0, 0, 0};

    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<MyCameraFollow>& t) {
        t.Field("target", &MyCameraFollow::target)
            .Field("smoothSpeed", &MyCameraFollow::smoothSpeed)
            .Field("offset", &MyCameraFollow::offset);
    }
};

}  // namespace game
