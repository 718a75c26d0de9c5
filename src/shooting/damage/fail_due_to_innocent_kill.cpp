/*
 * Polls the DamageManager beside it and fails the mission once when the innocent dies during the
 * tutorial. Start arms `flag`; Update goes through the holder, the stored progress and the
 * GameStat before clearing it. A missing holder or GameStat throws instead of passing silently.
 */
#include "shooting/damage/fail_due_to_innocent_kill.h"

#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "mission/game_stat.h"
#include "mission/mission_briefing_script.h"
#include "shooting/damage/damage_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FailDueToInnocentKill)

void FailDueToInnocentKill::Start() {
    flag = true;
}

void FailDueToInnocentKill::Update() {
    if (!flag) return;
    const DamageManager* holder = GetComponent<DamageManager>();
    if (!holder)
        throw engine::MissingReference("no hit-point holder on the tutorial innocent " +
                                       gameObject()->Describe());
    if (holder->hp > 0) return;
    // All three stored values must be 0; a single other value means no failure. `flag` stays set
    // then, so the check repeats while the object updates.
    if (engine::Prefs::GetInt(keys::level_num) != 0 || engine::Prefs::GetInt(keys::user) != 0 ||
        engine::Prefs::GetInt(keys::Tutorial_lvl1) != 0) {
        return;
    }
    engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    GameStat* stat = controller ? controller->GetComponent<GameStat>() : nullptr;
    if (!stat)
        throw engine::MissingReference(std::string("no GameStat on \"") + names::kTavrinScript +
                                       "\"");
    // The failure comes first, so that a scene without the tutorial overlay still fails.
    flag = false;
    stat->FailFun();
    mission_briefing_script::instance->tutorial_gameobject->SetActive(false);
}

}  // namespace game
