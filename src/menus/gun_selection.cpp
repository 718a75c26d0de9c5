#include "menus/gun_selection.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunSelection)
engine::Ref<GunSelection> GunSelection::instance;
ENGINE_STATIC_FIELD(GunSelection, instance);

namespace {
constexpr float kScrollDelay = 0.05f;
}

void GunSelection::Awake() {
    instance = this;
}

void GunSelection::Start() {
    start_changed();
}

void GunSelection::start_changed() {
    const int gun = engine::Prefs::GetInt(keys::gun);
    if (gun >= 0 && gun < static_cast<int>(Guns.size())) Guns[gun]->SetActive(true);
    active_gun_val = gun;
}

void GunSelection::Equip() {
    MainMenu& menu = *MainMenu::instance;
    MyLevelSelection& levels = *MyLevelSelection::instance;
    if (engine::Prefs::GetInt(keys::ad_lvlsec_val) != 0) {
        menu.promo_ban_fun_show();
    } else {
        engine::Prefs::SetInt(keys::ad_lvlsec_val, 1);
        levels.show_ad_lvlsec_fun();
        menu.banner_ads_object->SetActive(false);
    }
    for (size_t i = 0; i < Guns.size(); ++i)
        if (Guns[i]->activeSelf()) engine::Prefs::SetInt(keys::gun, static_cast<int>(i));
    menu.BackString = "LevelSelection";
    for (auto& rifle : Guns) rifle->SetActive(false);
    Invoke("SetScrollBar", kScrollDelay);
    menu.LevelSelection->SetActive(true);
    SetEnabled(true);
    menu.GunSelection->SetActive(false);
    levels.set_level_number(engine::Prefs::GetInt(keys::level_complete) + 1);
}

void GunSelection::SetScrollBar() {
    MyLevelSelection::instance->SetScrollBar();
}

}  // namespace game
