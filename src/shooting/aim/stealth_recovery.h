#pragma once
// The focus bar: holding the focus key on a full bar stills the sway and halves the game speed
// (while the rifle is live) until the bar runs dry; then it recharges at full speed.
#include "engine/runtime/component.h"
#include "engine/ui/graphic.h"
#include "shooting/aim/fps_controller.h"

namespace game {

class Stealth_recovery : public engine::Behaviour {
    ENGINE_COMPONENT(Stealth_recovery, engine::Behaviour)
  public:
    static constexpr float kRechargeRate = 0.05f;  // fill per second
    static constexpr float kDrainRate = 0.4f;
    static constexpr float kFocusTimeScale = 0.5f;
    static constexpr float kEmpty = 0.01f;

    engine::Ref<engine::GameObject> stealth;  // carries the filled image
    engine::Ref<FPSController> fps;
    bool temp = false;    // recharging
    bool temp_1 = false;  // idle, full

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Stealth_recovery>& t);

  private:
    void Recharge(engine::Image& bar);
    void SetBreathTarget(float value);
    bool warnedNoBar_ = false;
};

}  // namespace game
