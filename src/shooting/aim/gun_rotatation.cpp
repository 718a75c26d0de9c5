/*
 * Turns the object about its own up axis, by the drag while the button is held and by the stored
 * rotSpeed otherwise.
 */
#include "shooting/aim/gun_rotatation.h"

#include "core/touch_controls.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(gun_rotatation)

void gun_rotatation::Update() {
    using engine::Input;
    const float dt = engine::Time::deltaTime();
    const float mouseX = Input::GetAxis(controls::kMouseX);
    // A finger's movement takes precedence over the mouse axis.
    const float input = Input::touchCount() > 0 ? Input::GetTouch(0).deltaPosition.x : mouseX;
    if (Input::GetButton(controls::kFire1)) {
        transform()->Rotate(engine::Vec3::up, input * dt * speed, engine::Space::Self);
        rotSpeed = -mouseX * dt * speed;
        return;
    }
    // Closes a share dt of the gap to kRestSpeed, so 0 becomes 0.015 after 0.02 s. At rest the
    // turn is 0.75 times speed, or 7.5 degrees a second by default.
    rotSpeed = engine::Mathf::Lerp(rotSpeed, kRestSpeed, dt);
    transform()->Rotate(engine::Vec3::up, rotSpeed * dt * speed, engine::Space::Self);
}

}  // namespace game
