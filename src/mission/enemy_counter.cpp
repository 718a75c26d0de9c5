#include "mission/enemy_counter.h"

#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "mission/game_stat.h"

#include <array>

namespace game {

ENGINE_REGISTER_COMPONENT(EnemyCounter)
engine::Ref<EnemyCounter> EnemyCounter::instance;
ENGINE_STATIC_FIELD(EnemyCounter, instance);

namespace {

constexpr int kScene = -1;  // the mission keeps the count configured on the object
constexpr std::array<int, 37> kTargets = {
    1,      1, 1,      1,      3, 1, 1, 1, 2, 1, 1,  1, 3, 1, 1, 1, 2, 1, kScene,  // 0 … 18
    kScene, 3, kScene, kScene, 4, 2, 2, 3, 2, 5, 10, 1, 1, 1, 3, 4, 5, 6,          // 19 … 36
};

constexpr const char* kTutorialCompleteEvent = "Level_1_complete_v34";
constexpr const char* kTutorialCompleteField = "complete";

}  // namespace

int EnemyCounter::TargetsOf(int levelNum) {
    if (levelNum < 0 || levelNum >= static_cast<int>(kTargets.size())) return kScene;
    return kTargets[static_cast<size_t>(levelNum)];
}

void EnemyCounter::Awake() {
    instance = this;
    const int targets = TargetsOf(engine::Prefs::GetInt(keys::level_num));
    if (targets != kScene) TotalEnemies = targets;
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
    flag = false;
    // The target down after the attempt has failed: no progress, no completion.
    if (stat->OutcomeDecided()) return;
    if (engine::Prefs::GetInt(keys::Tutorial_lvl3) == 0) {
        switch (engine::Prefs::GetInt(keys::level_num)) {
            case 0:
                engine::Prefs::SetInt(keys::Tutorial_lvl1, 1);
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
