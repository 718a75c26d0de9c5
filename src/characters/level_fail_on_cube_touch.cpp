/*
 * Filters trigger contacts by object name and, unless Gun::Var1 records an innocent hit, reports
 * the lost target through GameStat's FailFun2.
 */
#include "characters/level_fail_on_cube_touch.h"

#include "core/scene_names.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/runtime/game_object.h"
#include "mission/game_stat.h"
#include "shooting/rifle/gun.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelFailOnCubeTouch)

void LevelFailOnCubeTouch::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->name() != names::kFailCube) return;
    if (Gun::Var1 == Gun::kInnocentHit) return;
    engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    // Null both when the object is missing and when it has no GameStat, so the one warning below
    // covers both cases.
    GameStat* outcome = controller ? controller->GetComponent<GameStat>() : nullptr;
    if (!outcome) {
        engine::log::Warn(
            fmt::format("{} reached an escape point but there is no \"{}\" to fail the mission",
                        name(), names::kTavrinScript));
        return;
    }
    outcome->FailFun2();
}

}  // namespace game
