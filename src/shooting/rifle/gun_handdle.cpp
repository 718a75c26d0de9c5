/*
 * Keeps one rifle of a list switched on and passes the control calls on to it. Start restores the
 * stored index, gives the rifles the view camera and ends in SwitchGun(int), which sets
 * CurrentGun. The relays look CurrentGun up again on every call, so they follow a switch at once.
 */
#include "shooting/rifle/gun_handdle.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/by_name.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunHanddle)

void GunHanddle::Start() {
    const int stored = engine::Prefs::GetInt(keys::gun);
    GunIndex = stored;
    // A list that is already filled is kept as it is; the search passes true so that switched-off
    // rifles are found too.
    if (Guns.empty())
        for (Gun* rifle : gameObject()->GetComponentsInChildren<Gun>(true))
            Guns.emplace_back(rifle);
    engine::Camera* cam = FPScamera.Get();
    for (const engine::Ref<Gun>& ref : Guns) {
        Gun* rifle = ref.Get();
        if (!rifle || !cam) continue;
        rifle->NormalCamera = cam;
        // Recorded before SwitchGun below wakes a rifle, so the starting field of view is in place
        // by then.
        rifle->fovTemp = cam->fieldOfView;
    }
    SwitchGun(stored);
}

void GunHanddle::SwitchGun(int index) {
    engine::Camera* cam = FPScamera.Get();
    if (!cam || !cam->enabled()) return;
    for (const engine::Ref<Gun>& ref : Guns)
        if (Gun* rifle = ref.Get()) rifle->gameObject()->SetActive(false);
    // Tested after the rifles went off: an index outside the list leaves them all off, with
    // GunIndex and CurrentGun unchanged.
    if (index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    CurrentGun = Guns[index];
    if (Gun* rifle = CurrentGun.Get()) {
        // Awake first, then the rifle's own switch: its class-wide Active starts every mission
        // true again, a replay after a hand-over included.
        rifle->gameObject()->SetActive(true);
        rifle->SetActive(true);
    }
}

bool GunHanddle::Owned(int index) {
    // An index without a key counts as not owned, except 0, which needs no stored value.
    const std::optional<std::string> key = keys::OwnedGunKey(index);
    return index == 0 || (key && engine::Prefs::GetInt(*key) == 1);
}

void GunHanddle::SwitchGun() {
    // The next rifle the player owns: the rifle key never hands over one still in the shop.
    const int count = static_cast<int>(Guns.size());
    // With three rifles and GunIndex 2 this tries 0, 1, then 2 itself. An empty list skips the
    // loop, so the remainder by zero is never computed.
    for (int step = 1; step <= count; ++step) {
        const int next = (GunIndex + step) % count;
        if (Owned(next)) return SwitchGun(next);
    }
}

void GunHanddle::Shoot() {
    if (Gun* rifle = CurrentGun.Get()) rifle->Shoot();
}
void GunHanddle::Zoom() {
    if (Gun* rifle = CurrentGun.Get()) rifle->Zoom();
}
void GunHanddle::ZoomToggle() {
    if (Gun* rifle = CurrentGun.Get()) rifle->ZoomToggle();
}
void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* rifle = CurrentGun.Get()) rifle->ZoomDelta(delta);
}
void GunHanddle::Reload() {
    if (Gun* rifle = CurrentGun.Get()) rifle->Reload();
}
void GunHanddle::OffsetAdjust(engine::Vector2 delta) {
    if (Gun* rifle = CurrentGun.Get()) rifle->OffsetAdjust(delta);
}

void GunHanddle::HoldBreath(int noiseMult) {
    Gun* rifle = CurrentGun.Get();
    if (!rifle) return;
    if (engine::Behaviour* look = rifle->FPSmotor.Get())
        engine::by_name::SetField(*look, "breathHolderValtarget",
                                  engine::Value(static_cast<float>(noiseMult)));
}

// SwitchGun is overloaded, so the casts pick one version for each registered name.
void GunHanddle::Reflect(engine::TypeBuilder<GunHanddle>& t) {
    t.Field("FPScamera", &GunHanddle::FPScamera)
        .Field("Guns", &GunHanddle::Guns)
        .Field("GunIndex", &GunHanddle::GunIndex)
        .Field("CurrentGun", &GunHanddle::CurrentGun)
        .Method("Shoot", &GunHanddle::Shoot)
        .Method("Zoom", &GunHanddle::Zoom)
        .Method("ZoomToggle", &GunHanddle::ZoomToggle)
        .Method("ZoomAdjust", &GunHanddle::ZoomAdjust)
        .Method("Reload", &GunHanddle::Reload)
        .Method("OffsetAdjust", &GunHanddle::OffsetAdjust)
        .Method("HoldBreath", &GunHanddle::HoldBreath)
        .Method("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun))
        .Method("NextGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
}

}  // namespace game
