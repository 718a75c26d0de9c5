/*
 * Awake only starts the coroutine, which waits Time seconds and then makes the object a root.
 */
#include "shooting/bullet_camera/setting_parent_null.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingParentNull)

void SettingParentNull::Awake() {
    StartCoroutine(Detach());
}

engine::Coroutine SettingParentNull::Detach() {
    co_await engine::WaitForSeconds(Time);
    transform()->SetParent(nullptr);
}

}  // namespace game
