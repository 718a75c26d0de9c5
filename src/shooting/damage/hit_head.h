#pragma once
// The head receiver of a person with a DamageManager: three times the bullet's damage, death
// index 2 (a head kill, worth five times the score), and the head-shot mark the complete panel
// pays for; a "Bullet" object touching it kills the person once.
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/damage/damage_manager.h"

namespace game {

class Hit_Head : public game::HitReceiver {
    ENGINE_COMPONENT(Hit_Head, game::HitReceiver)
  public:
    static bool head_shot;  // a head was hit; cleared by the complete panel

    int Suffix = 2;
    float DamageMult = 3;
    engine::Ref<DamageManager> damageManage;
    bool temp = false;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Hit_Head>& t) {
        t.Field("Suffix", &Hit_Head::Suffix)
            .Field("DamageMult", &Hit_Head::DamageMult)
            .Field("damageManage", &Hit_Head::damageManage)
            .Field("temp", &Hit_Head::temp);
    }

  private:
    void BulletContact(const engine::GameObject* other);
};

}  // namespace game
