/*
 * Declares a receiver that has no bullet-contact handling, so damage comes only through OnHit.
 */
#pragma once
// The body receiver of a person with a damage_manager_2.
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/damage/damage_manager_2.h"

namespace game {

class Hit_Body1 : public game::HitReceiver {
    ENGINE_COMPONENT(Hit_Body1, game::HitReceiver)
  public:
    static bool body_shot;  // no reader

    int Suffix = 0;
    // The product is cut to a whole number: 0.5 times 25 gives 12.
    float DamageMult = 1;
    // A holder set in the scene is kept; otherwise Start looks on the root object.
    engine::Ref<damage_manager_2> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;

    static void Reflect(engine::TypeBuilder<Hit_Body1>& t) {
        t.Field("Suffix", &Hit_Body1::Suffix)
            .Field("DamageMult", &Hit_Body1::DamageMult)
            .Field("damageManage", &Hit_Body1::damageManage);
    }
};

}  // namespace game
