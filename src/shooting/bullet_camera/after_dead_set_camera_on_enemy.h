#pragma once
// On the camera that trails the bullet: once the last armed man is down it stops trailing and
// backs away along all three axes in growing steps, each axis until its step passes its limit.
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace game {

class AfterDeadSetCameraOnEnemy : public engine::Behaviour {
    ENGINE_COMPONENT(AfterDeadSetCameraOnEnemy, engine::Behaviour)
  public:
    static constexpr float kStepRate = 0.1f;
    static constexpr float kLimitX = -3, kLimitY = -2, kLimitZ = -6;

    bool DeadFlag = true;                      // still waiting for the last armed man to fall
    engine::Vector3 RealPosition{0, 0, 0};     // kept for the scenes; not read
    float DummyX = 0, DummyY = 0, DummyZ = 0;  // the steps, set by the scene
    engine::Vector3 temp{0, 0, 0};             // the position being backed away

    void Update() override;
    void PullBack();  // one step, every 0.1 s once started

    static void Reflect(engine::TypeBuilder<AfterDeadSetCameraOnEnemy>& t) {
        t.Field("DeadFlag", &AfterDeadSetCameraOnEnemy::DeadFlag)
            .Field("RealPosition", &AfterDeadSetCameraOnEnemy::RealPosition)
            .Field("DummyX", &AfterDeadSetCameraOnEnemy::DummyX)
            .Field("DummyY", &AfterDeadSetCameraOnEnemy::DummyY)
            .Field("DummyZ", &AfterDeadSetCameraOnEnemy::DummyZ)
            .Field("temp", &AfterDeadSetCameraOnEnemy::temp)
            .Method("PullBack", &AfterDeadSetCameraOnEnemy::PullBack);
    }
};

}  // namespace game
