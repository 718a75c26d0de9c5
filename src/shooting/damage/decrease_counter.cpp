/*
 * Watches the DamageManager on the same object and takes one off TotalEnemies when its `hp` is
 * used up. `flag` is armed in Start and dropped only after the count has changed, so a missing
 * counter means another try on the next frame.
 */
#include "shooting/damage/decrease_counter.h"

#include "core/scene_names.h"
#include "engine/platform/log.h"
#include "mission/enemy_counter.h"
#include "shooting/damage/damage_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DecreaseCounter)

void DecreaseCounter::Start() {
    flag = true;
}

void DecreaseCounter::Update() {
    if (!flag) return;
    const DamageManager* holder = GetComponent<DamageManager>();
    if (!holder || holder->hp > 0) return;
    engine::GameObject* controller = engine::GameObject::Find(names::kTavrinScript);
    EnemyCounter* counter = controller ? controller->GetComponent<EnemyCounter>() : nullptr;
    if (!counter) {
        // The death stays uncounted until the counter is there; say so once.
        if (!reportedMissingCounter_)
            engine::log::Warn(Describe() + ": no EnemyCounter on \"" + names::kTavrinScript +
                              "\"; the death is not counted yet");
        // Limits the warning to one, since this branch can run every frame.
        reportedMissingCounter_ = true;
        return;
    }
    counter->TotalEnemies -= 1;
    flag = false;
}

}  // namespace game
