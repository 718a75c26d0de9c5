#pragma once
// An outside camera that trails the bullet at an offset and looks at it; on the tutorial mission
// it takes a fixed offset of its own.
#include "engine/runtime/component.h"

namespace game {

class bullet_follow_camera : public engine::Behaviour {
    ENGINE_COMPONENT(bullet_follow_camera, engine::Behaviour)
  public:
    engine::Ref<engine::GameObject> bullet;  // the object tagged "Bullet" when empty
    float smoothSpeed = 1;                   // kept for the scenes; not read
    float off = 1.5f;                        // kept for the scenes; not read
    float xVal = 0, yVal = 0, zVal = 0;      // offset from the bullet
    float dummy1 = 0, dummy2 = 0, dummy3 = 0;

    void Awake() override;
    void LateUpdate() override;
    void MyFun();   // starts the mission's offset sweep, "MyFun" + mission number
    void MyFun1();  // the sweep of mission 1

    static void Reflect(engine::TypeBuilder<bullet_follow_camera>& t) {
        t.Field("bullet", &bullet_follow_camera::bullet)
            .Field("smoothSpeed", &bullet_follow_camera::smoothSpeed)
            .Field("off", &bullet_follow_camera::off)
            .Field("xVal", &bullet_follow_camera::xVal)
            .Field("yVal", &bullet_follow_camera::yVal)
            .Field("zVal", &bullet_follow_camera::zVal)
            .Field("dummy1", &bullet_follow_camera::dummy1)
            .Field("dummy2", &bullet_follow_camera::dummy2)
            .Field("dummy3", &bullet_follow_camera::dummy3)
            .Method("MyFun", &bullet_follow_camera::MyFun)
            .Method("MyFun1", &bullet_follow_camera::MyFun1);
    }
};

}  // namespace game
