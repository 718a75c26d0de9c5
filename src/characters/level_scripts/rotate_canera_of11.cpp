/*
 * On waking, starts a coroutine that waits kDelay seconds, then sets the object to a 90-degree
 * yaw.
 */
#include "characters/level_scripts/rotate_canera_of11.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RotateCaneraOf11)

void RotateCaneraOf11::Awake() {
    StartCoroutine(Turn());
}

engine::Coroutine RotateCaneraOf11::Turn() {
    co_await engine::WaitForSeconds(kDelay);
    transform()->SetEulerAngles({0, 90, 0});
}

}  // namespace game
