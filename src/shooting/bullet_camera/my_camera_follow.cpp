/*
 * Closes a fixed share of the gap per physics step: at 0.125, 8 units become 7, then 6.125.
 * Without a target it stays put.
 */
#include "shooting/bullet_camera/my_camera_follow.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MyCameraFollow)

void MyCameraFollow::FixedUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    const engine::Vector3 goal = followed->position() + offset;
    transform()->SetPosition(engine::Vec3::Lerp(transform()->position(), goal, smoothSpeed));
    transform()->LookAt(followed->position());
}

}  // namespace game
