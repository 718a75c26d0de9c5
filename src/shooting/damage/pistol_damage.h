#pragma once
// An enemy's pistol hit box (a trigger): it is spent on the first person it touches; a civilian
// takes DamageCivil and alerts the enemies.
#include "engine/runtime/component.h"

namespace game {

class PistolDamage : public engine::Behaviour {
    ENGINE_COMPONENT(PistolDamage, engine::Behaviour)
  public:
    float damage = 0;  // kept for the scenes; not read
    float DamageCivil = 0;

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<PistolDamage>& t) {
        t.Field("damage", &PistolDamage::damage).Field("DamageCivil", &PistolDamage::DamageCivil);
    }

  private:
    void DisableOwnBox();
};

}  // namespace game
