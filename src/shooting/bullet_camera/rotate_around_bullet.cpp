/*
 * Scales the turn by frame time, so the orbit's speed does not depend on frame rate; without a
 * target nothing turns.
 */
#include "shooting/bullet_camera/rotate_around_bullet.h"

#include "engine/runtime/time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(rotate_around_bullet)

void rotate_around_bullet::Update() {
    if (engine::Transform* centre = target.Get())
        transform()->RotateAround(centre->position(), engine::Vec3::forward,
                                  speed * engine::Time::deltaTime());
}

}  // namespace game
