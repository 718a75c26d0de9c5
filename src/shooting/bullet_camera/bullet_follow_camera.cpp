/*
 * Keeps the camera at an offset from the bullet in LateUpdate, after the frame's Update has moved
 * it. The sweep started by MyFun changes that offset, and the next LateUpdate applies it.
 */
#include "shooting/bullet_camera/bullet_follow_camera.h"

#include "core/stored_keys.h"
#include "core/tags.h"
#include "engine/platform/prefs.h"
#include "shooting/bullet_camera/bullet_follow_action.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(bullet_follow_camera)

void bullet_follow_camera::Awake() {
    // Mission index 0 overrides the scene's offset. This must precede the copies below, from which
    // the sweep starts.
    if (engine::Prefs::GetInt(keys::level_num) == 0) {
        xVal = -0.75f;
        yVal = 0.9f;
        zVal = 2.3f;
    }
    dummy1 = xVal;
    dummy2 = yVal;
    dummy3 = zVal;
}

void bullet_follow_camera::LateUpdate() {
    engine::GameObject* followed = bullet.Get();
    if (!followed) {
        // The bullet may not exist yet; it is looked for again on the next frame.
        bullet = engine::GameObject::FindWithTag(tags::kBullet);
        return;
    }
    const engine::Vector3 at = followed->transform()->position();
    transform()->SetPosition(at + engine::Vector3{xVal, yVal, zVal});
    transform()->LookAt(at);
}

void bullet_follow_camera::MyFun() {
    InvokeRepeating("MyFun" + std::to_string(engine::Prefs::GetInt(keys::level_num) + 1), 0.001f,
                    0.02f);
}

void bullet_follow_camera::MyFun1() {
    const engine::GameObject* followed = bullet.Get();
    const bullet_follow_action* action =
        followed ? followed->GetComponent<bullet_follow_action>() : nullptr;
    if (!action || !action->flag) return;
    // The offset takes the value prepared by the previous call. From -0.75 in steps of 0.01, x
    // stops just past -1.17, after about 43 calls.
    if (xVal >= -1.17f) {
        xVal = dummy1;
        dummy1 -= 0.01f;
    }
    if (yVal <= 0.89f) {
        yVal = dummy2;
        dummy2 += 0.00125f;
    }
}

}  // namespace game
