/*
 * Start schedules BloodOn, which activates the blood object after the delay.
 */
#include "shooting/damage/on_blood.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OnBlood)

void OnBlood::Start() {
    Invoke("BloodOn", Time);
}

void OnBlood::BloodOn() {
    blood->SetActive(true);
}

}  // namespace game
