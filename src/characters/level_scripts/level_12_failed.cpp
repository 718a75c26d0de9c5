/*
 * Passes bullet hits on as damage and stores the mission's outcome. Both receivers write the same
 * stored key, so when body and head are both hit, the later hit decides the value.
 */
#include "characters/level_scripts/level_12_failed.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "shooting/damage/receiver_damage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(level_12_failed)
ENGINE_REGISTER_COMPONENT(level_12_failed1)
bool level_12_failed::hit_bomb = false;
ENGINE_STATIC_FIELD(level_12_failed, hit_bomb);

void level_12_failed::Start() {
    // A static outlives the scene's objects, so without this reset a bomb hit from an earlier
    // attempt would still read as true.
    hit_bomb = false;
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void level_12_failed::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet);
    HitReceiver::OnHit(hit, bullet);
    hit_bomb = true;
    engine::Prefs::SetString(keys::level_failed_complete, keys::outcome_flag::kFailed);
}

void level_12_failed1::Start() {
    receiver::TakeHolderFromRoot(damageManage, Root());
}

void level_12_failed1::OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) {
    receiver::ApplyHit(damageManage.Get(), DamageMult, Suffix, hit, bullet);
    HitReceiver::OnHit(hit, bullet);
    engine::Prefs::SetString(keys::level_failed_complete, keys::outcome_flag::kComplete);
}

}  // namespace game
