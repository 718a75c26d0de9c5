#pragma once
// The body receiver of a person with a DamageManager: a bullet hit deals the bullet's damage
// (times DamageMult) and marks a body shot; a "Bullet" object touching it kills the person once.
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/damage/damage_manager.h"

namespace game {

class Hit_Body : public game::HitReceiver {
    ENGINE_COMPONENT(Hit_Body, game::HitReceiver)
  public:
    static bool body_shot;  // a body was hit; cleared by its reader

    int Suffix = 0;  // death index passed to the holder
    float DamageMult = 1;
    engine::Ref<DamageManager> damageManage;
    bool temp = false;  // the bullet-contact kill has happened

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Hit_Body>& t) {
        t.Field("Suffix", &Hit_Body::Suffix)
            .Field("DamageMult", &Hit_Body::DamageMult)
            .Field("damageManage", &Hit_Body::damageManage)
            .Field("temp", &Hit_Body::temp);
    }

  private:
    void BulletContact(const engine::GameObject* other);
};

}  // namespace game
