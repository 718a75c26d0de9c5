#include "shooting/bullet_camera/hide_during_bullet_camera.h"

#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HideDuringBulletCamera)

// After the frame's delayed calls, so that nothing shown this frame reaches the screen.
void HideDuringBulletCamera::LateUpdate() {
    if (Gun::dummyVar == 0) return;
    for (const engine::Ref<engine::GameObject>& part : hidden)
        if (engine::GameObject* o = part.Get(); o && o->activeSelf()) o->SetActive(false);
}

}  // namespace game
