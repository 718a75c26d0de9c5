#pragma once
// A receiver on scenery and props: the hit sound and effect, no damage.
#include "shooting/ballistics/hit_receiver.h"

namespace game {

class Hit_Normal : public game::HitReceiver {
    ENGINE_COMPONENT(Hit_Normal, game::HitReceiver)
  public:
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override;
};

}  // namespace game
