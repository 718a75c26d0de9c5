#pragma once
// The rifle switcher on the player rig: activates the equipped rifle and relays the controls to
// it. Every operation does nothing while no rifle is current.
#include "engine/render/camera.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "shooting/rifle/gun.h"

#include <vector>

namespace game {

class GunHanddle : public engine::Behaviour {
    ENGINE_COMPONENT(GunHanddle, engine::Behaviour)
  public:
    engine::Ref<engine::Camera> FPScamera;
    std::vector<engine::Ref<Gun>> Guns;  // the rifles below when empty
    int GunIndex = 0;
    engine::Ref<Gun> CurrentGun;

    void Start() override;

    void Shoot();
    void Zoom();
    void ZoomToggle();
    void ZoomAdjust(int delta);
    void Reload();
    void OffsetAdjust(engine::Vector2 delta);
    void HoldBreath(int noiseMult);
    // Only while the view camera is enabled: every rifle off, then the one at `index` on.
    void SwitchGun(int index);
    // The next rifle the player owns, wrapping to the first.
    void SwitchGun();
    // Whether the stored settings say the player owns rifle `index` (the starter always).
    static bool Owned(int index);

    static void Reflect(engine::TypeBuilder<GunHanddle>& t);
};

}  // namespace game
