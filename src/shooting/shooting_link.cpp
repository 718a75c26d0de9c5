// The shooting's side of what the mission's flow reads of it: the rifle's class-wide shot record,
// the head receiver's mark, and the Gun on the rifle objects the mission names.
#include "mission/shooting_link.h"

#include "engine/runtime/game_object.h"
#include "shooting/damage/hit_head.h"
#include "shooting/rifle/gun.h"

namespace game {

namespace {

class RifleSide final : public ShootingLink {
  public:
    bool BulletCameraRunning() const override { return Gun::dummyVar != 0; }
    int HeadshotCounter() const override { return Gun::HeadshotCounter; }
    std::string InnocentName() const override { return Gun::InnocentName; }
    bool TakeHeadShot() override {
        const bool mark = Hit_Head::head_shot;
        Hit_Head::head_shot = false;
        return mark;
    }

    bool CarriesRifle(const engine::GameObject& go) const override {
        return go.GetComponent<Gun>() != nullptr;
    }
    bool Zooming(const engine::GameObject& go) const override {
        const Gun* gun = go.GetComponent<Gun>();
        return gun && gun->Zooming;
    }
    void SetZooming(const engine::GameObject& go, bool zooming) const override {
        if (Gun* gun = go.GetComponent<Gun>()) gun->Zooming = zooming;
    }
    void DisableRifle(const engine::GameObject& go) const override {
        if (Gun* gun = go.GetComponent<Gun>()) gun->SetEnabled(false);
    }
};

RifleSide rifleSide;
[[maybe_unused]] const bool kRegistered = (ShootingLink::Register(&rifleSide), true);

}  // namespace

}  // namespace game
