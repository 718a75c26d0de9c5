/*
 * Waits in Update until three things hold together: DeadFlag is still set, the last shot was
 * recorded as kLastCriminalHit, and the counter reads zero enemies. It then hands the camera from
 * bullet_follow_camera to the repeating PullBack.
 */
#include "shooting/bullet_camera/after_dead_set_camera_on_enemy.h"

#include "core/scene_names.h"
#include "mission/enemy_counter.h"
#include "shooting/bullet_camera/bullet_follow_camera.h"
#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AfterDeadSetCameraOnEnemy)

void AfterDeadSetCameraOnEnemy::Update() {
    if (!DeadFlag || Gun::Var1 != Gun::kLastCriminalHit) return;
    const engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    const EnemyCounter* counter = controller ? controller->GetComponent<EnemyCounter>() : nullptr;
    if (!counter || counter->TotalEnemies != 0) return;
    // The follower must stop first, or its LateUpdate would overwrite each position that PullBack
    // sets.
    if (auto* follow = GetComponent<bullet_follow_camera>()) follow->SetEnabled(false);
    DeadFlag = false;
    temp = transform()->position();
    InvokeRepeating("PullBack", 0, kStepRate);
}

void AfterDeadSetCameraOnEnemy::PullBack() {
    // From a step of 0, z moves by -0.75, -1.5 and so on to -6, 27 units in all, then holds.
    if (DummyX >= kLimitX) DummyX -= 0.1f;
    if (DummyY >= kLimitY) DummyY -= 0.075f;
    if (DummyZ >= kLimitZ) DummyZ -= 0.75f;
    if (DummyX >= kLimitX) temp.x += DummyX;
    if (DummyY >= kLimitY) temp.y += DummyY;
    if (DummyZ >= kLimitZ) temp.z += DummyZ;
    transform()->SetPosition(temp);
}

}  // namespace game
