/*
 * Watches the number of living targets and ends the mission when it runs out. Awake fixes the
 * count from the mission record or leaves the scene's own, Start arms the check, and Update acts
 * once, storing tutorial progress before it calls CompleteFun on the GameStat of the same object.
 */
#include "mission/enemy_counter.h"

#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "mission/game_stat.h"
#include "mission/mission_record.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EnemyCounter)
engine::Ref<EnemyCounter> EnemyCounter::instance;
ENGINE_STATIC_FIELD(EnemyCounter, instance);

namespace {

constexpr const char* kTutorialCompleteEvent = "Level_1_complete_v34";
constexpr const char* kTutorialCompleteField = "complete";

}  // namespace

// A mission without a record gets the same marker as one that keeps the scene's count, so Awake
// handles both alike.
int EnemyCounter::TargetsOf(int levelNum) {
    const MissionRecord* record = MissionRecord::Of(levelNum);
    return record ? record->targets : MissionRecord::kSceneCount;
}

void EnemyCounter::Awake() {
    instance = this;
    const int targets = TargetsOf(engine::Prefs::GetInt(keys::level_num));
    if (targets != MissionRecord::kSceneCount) TotalEnemies = targets;
    // Copied after the override, so it matches the count the mission really starts with.
    a = TotalEnemies;
}

void EnemyCounter::Start() {
    flag = true;
}

void EnemyCounter::Update() {
    // Two targets falling in one frame must not step over zero and leave the mission unfinished.
    if (TotalEnemies > 0 || !flag) return;
    GameStat* stat = GetComponent<GameStat>();
    if (!stat)
        throw engine::MissingReference("no GameStat beside the target counter on " +
                                       gameObject()->Describe());
    // Cleared before the outcome check, so this block runs once even when the attempt has already
    // failed.
    flag = false;
    // The target down after the attempt has failed: no progress, no completion.
    if (stat->OutcomeDecided()) return;
    // Once the third tutorial mission is stored as done, replaying the first three writes nothing
    // here.
    if (engine::Prefs::GetInt(keys::Tutorial_lvl3) == 0) {
        switch (engine::Prefs::GetInt(keys::level_num)) {
            case 0:
                engine::Prefs::SetInt(keys::Tutorial_lvl1, 1);
                // CompleteFun reads this value to decide on the home button, so it has to be
                // stored before the call below.
                engine::Prefs::SetInt(keys::user, 1);
                engine::Prefs::SetInt(keys::Tutorial, 1);
                engine::Analytics::SendEvent(kTutorialCompleteEvent, kTutorialCompleteField, 1);
                break;
            case 1:
                engine::Prefs::SetInt(keys::Tutorial_lvl2, 1);
                break;
            case 2:
                engine::Prefs::SetInt(keys::Tutorial_lvl3, 1);
                break;
            default:
                break;
        }
    }
    stat->CompleteFun();
}

}  // namespace game
