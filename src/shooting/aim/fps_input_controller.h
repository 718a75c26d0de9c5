#pragma once
// Reads the touch-controls layer each frame and turns it into look, walk, fire, zoom and the
// rifle's keys. The fire button is dead for a while after each shot. Zoom follows the slider.
#include "engine/input/input.h"
#include "engine/runtime/component.h"
#include "engine/ui/slider.h"
#include "shooting/aim/fps_controller.h"
#include "shooting/rifle/gun_handdle.h"

namespace game {

class FPSInputController : public engine::Behaviour {
    ENGINE_COMPONENT(FPSInputController, engine::Behaviour)
  public:
    static constexpr float kShootDeadTime = 0.75f;

    engine::Ref<GunHanddle> gunHanddle;
    engine::Ref<FPSController> FPSmotor;
    engine::Touch t;  // kept as the rig had it; nothing updates it
    engine::Ref<engine::Slider> s;
    bool temp = false;   // a zoom-in was signalled for this slider excursion
    bool temp1 = false;  // a zoom-out was signalled
    int count = 0;       // zoom-ins signalled
    engine::Ref<engine::GameObject> FireButton;
    bool ShootButtonFlag = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void SetShootFlag();

    static void Reflect(engine::TypeBuilder<FPSInputController>& t);

  private:
    void Fire();
    void FollowSlider();
    void Keys();
};

}  // namespace game
