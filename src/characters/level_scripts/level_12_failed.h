#pragma once
// Receivers of mission 12's stored-flag script. level_12_failed sits on the bomb carrier's body:
// a hit marks the bomb as hit and reports the mission failed. level_12_failed1 sits on the head:
// a hit reports it complete. Both report even without a holder.
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/damage/damage_manager.h"

namespace game {

class level_12_failed : public game::HitReceiver {
    ENGINE_COMPONENT(level_12_failed, game::HitReceiver)
  public:
    static bool hit_bomb;  // cleared by every level_12_failed when it starts

    int Suffix = 0;
    float DamageMult = 1;
    engine::Ref<DamageManager> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;

    static void Reflect(engine::TypeBuilder<level_12_failed>& t) {
        t.Field("Suffix", &level_12_failed::Suffix)
            .Field("DamageMult", &level_12_failed::DamageMult)
            .Field("damageManage", &level_12_failed::damageManage);
    }
};

class level_12_failed1 : public game::HitReceiver {
    ENGINE_COMPONENT(level_12_failed1, game::HitReceiver)
  public:
    int Suffix = 2;
    float DamageMult = 3;
    engine::Ref<DamageManager> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;

    static void Reflect(engine::TypeBuilder<level_12_failed1>& t) {
        t.Field("Suffix", &level_12_failed1::Suffix)
            .Field("DamageMult", &level_12_failed1::DamageMult)
            .Field("damageManage", &level_12_failed1::damageManage);
    }
};

}  // namespace game
