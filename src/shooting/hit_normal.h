#pragma once
// A receiver on scenery and props: the hit sound and effect, no damage.
#include "engine/ballistics/hit_receiver.h"

namespace game {

class Hit_Normal : public engine::HitReceiver {
    ENGINE_COMPONENT(Hit_Normal, engine::HitReceiver)
  public:
    void OnHit(const engine::RaycastHit& hit, engine::SniperBullet& bullet) override;
};

}  // namespace game
