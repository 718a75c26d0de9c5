#pragma once
// The body receiver of a person with a damage_manager_1.
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/damage/damage_manager_1.h"

namespace game {

class hit_body_1 : public game::HitReceiver {
    ENGINE_COMPONENT(hit_body_1, game::HitReceiver)
  public:
    static bool body_shot;  // no reader

    int Suffix = 0;  // passed along; the holder has one body only
    float DamageMult = 1;
    engine::Ref<damage_manager_1> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;

    static void Reflect(engine::TypeBuilder<hit_body_1>& t) {
        t.Field("Suffix", &hit_body_1::Suffix)
            .Field("DamageMult", &hit_body_1::DamageMult)
            .Field("damageManage", &hit_body_1::damageManage);
    }
};

}  // namespace game
