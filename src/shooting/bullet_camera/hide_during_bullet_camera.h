#pragma once
// Keeps heads-up display parts that belong to aiming (the warning banner, the zoom label, the
// round count, the focus button) hidden while the bullet camera runs (`Gun.dummyVar`): a banner
// that a late reaction raises after the decisive shot stays hidden too.
#include "engine/runtime/component.h"

#include <vector>

namespace game {

class HideDuringBulletCamera : public engine::Behaviour {
    ENGINE_COMPONENT(HideDuringBulletCamera, engine::Behaviour)
  public:
    std::vector<engine::Ref<engine::GameObject>> hidden;

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<HideDuringBulletCamera>& t) {
        t.Field("hidden", &HideDuringBulletCamera::hidden);
    }
};

}  // namespace game
