/*
 * Drives the shop around one index, active_gun_val, which selects the rifle model, the name
 * highlight, the buttons and the stat bars. Start goes through start_changed, which loads the
 * stored rifle; after that select_gun_fun jumps to an index and Left and Right step by one. Buying
 * takes two steps, BuyGun opening a pop-up and ConfirmGunBuy taking the coins, and both ask
 * ShownRifle which rifle is meant. Coins, ownership and the equipped rifle live in Prefs. Equip
 * reaches into MainMenu and MyLevelSelection, so both instances must be set before it runs.
 */
#include "menus/gun_selection.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/show.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "menus/armoury_display.h"
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunSelection)
engine::Ref<GunSelection> GunSelection::instance;
ENGINE_STATIC_FIELD(GunSelection, instance);

namespace {

constexpr float kScrollDelay = 0.05f;

}  // namespace

// Equip starts SetScrollBar by text through Invoke, so that text and the entry here have to stay
// the same.
void GunSelection::Reflect(engine::TypeBuilder<GunSelection>& t) {
    t.Field("GunSelectionPanel", &GunSelection::GunSelectionPanel)
        .Field("LevelPanel", &GunSelection::LevelPanel)
        .Field("MainPanel", &GunSelection::MainPanel)
        .Field("BuyConfirmPanel", &GunSelection::BuyConfirmPanel)
        .Field("SorryPanel", &GunSelection::SorryPanel)
        .Field("Guns", &GunSelection::Guns)
        .Field("guns_name_btns", &GunSelection::guns_name_btns)
        .Field("Highlighted_img", &GunSelection::Highlighted_img)
        .Field("Damage", &GunSelection::Damage)
        .Field("Range", &GunSelection::Range)
        .Field("MaxZoom", &GunSelection::MaxZoom)
        .Field("Stability", &GunSelection::Stability)
        .Field("ClickSound", &GunSelection::ClickSound)
        .Field("EquipButton", &GunSelection::EquipButton)
        .Field("EquippedText", &GunSelection::EquippedText)
        .Field("UpgradeButton", &GunSelection::UpgradeButton)
        .Field("BuyButtonPrize", &GunSelection::BuyButtonPrize)
        .Field("SorryGunNameText", &GunSelection::SorryGunNameText)
        .Field("ConfirmGunNameText", &GunSelection::ConfirmGunNameText)
        .Field("GunName", &GunSelection::GunName)
        .Field("gun_lookat_cam", &GunSelection::gun_lookat_cam)
        .Field("gunnames", &GunSelection::gunnames)
        .Field("guns_coins_prizes", &GunSelection::guns_coins_prizes)
        .Field("Gun1Scopes", &GunSelection::Gun1Scopes)
        .Field("Gun1Muzzles", &GunSelection::Gun1Muzzles)
        .Field("Gun1Magazines", &GunSelection::Gun1Magazines)
        .Field("Gun1Ammos", &GunSelection::Gun1Ammos)
        .Field("active_gun_val", &GunSelection::active_gun_val)
        .Method("start_changed", &GunSelection::start_changed)
        .Method("gun_stats", &GunSelection::gun_stats)
        .Method("select_gun_fun", &GunSelection::select_gun_fun)
        .Method("Left", &GunSelection::Left)
        .Method("Right", &GunSelection::Right)
        .Method("BuyGun", &GunSelection::BuyGun)
        .Method("ConfirmGunBuy", &GunSelection::ConfirmGunBuy)
        .Method("CancelBuy", &GunSelection::CancelBuy)
        .Method("SorryGetCoins", &GunSelection::SorryGetCoins)
        .Method("SorryCancel", &GunSelection::SorryCancel)
        .Method("Equip", &GunSelection::Equip)
        .Method("SetScrollBar", &GunSelection::SetScrollBar);
}

// An index without a key counts as not owned, and so does any stored value other than 1.
bool GunSelection::Owned(int rifle) {
    if (rifle == 0) return true;
    const std::optional<std::string> key = keys::OwnedGunKey(rifle);
    return key && engine::Prefs::GetInt(*key) == 1;
}

void GunSelection::Awake() {
    instance = this;
}

void GunSelection::Start() {
    start_changed();
}

// The bounds are tested first, so an index such as -1 gives false instead of reading outside Guns.
bool GunSelection::Shown(int rifle) const {
    return rifle >= 0 && rifle < static_cast<int>(Guns.size()) &&
           Guns[static_cast<size_t>(rifle)]->activeSelf();
}

// With rifles 2 and 4 both active the answer is 2, whatever active_gun_val holds. With none active
// the index comes back unchecked, so callers test its range themselves.
int GunSelection::ShownRifle() const {
    for (int i = 0; i < static_cast<int>(Guns.size()); ++i)
        if (Shown(i)) return i;
    return active_gun_val;
}

// Runs at Start and again when MainMenu::Back leaves the level selection. It switches the stored
// rifle on but no other off, so it counts on the rest being hidden already, as Equip leaves them.
// Guns needs at least one entry, because the fallback is rifle 0.
void GunSelection::start_changed() {
    int gun = engine::Prefs::GetInt(keys::gun);
    if (gun < 0 || gun >= static_cast<int>(Guns.size()) || !Owned(gun)) {
        // A settings file naming a rifle that does not exist or is not owned arms the starter.
        engine::LogWarn("GunSelection: stored rifle {} is not one the player owns; showing rifle 0",
                        gun);
        gun = 0;
    }
    engine::Show(Guns[static_cast<size_t>(gun)], true);
    // Set before the helpers below, since MoveHighlight, ResetTurntable and gun_stats all read it.
    active_gun_val = gun;
    MoveHighlight();
    ResetTurntable();
    armoury::Frame(gun_lookat_cam, armoury::kRifleTag, armoury::kShopOffset);
    gun_stats();
}

// An index that has no name button leaves the highlight where it was.
void GunSelection::MoveHighlight() {
    if (active_gun_val < 0 || active_gun_val >= static_cast<int>(guns_name_btns.size())) return;
    armoury::PlaceAt(*Highlighted_img,
                     *guns_name_btns[static_cast<size_t>(active_gun_val)]->transform());
}

// Gives the current rifle's model its zero rotation. It skips a hidden rifle, so the rifle has to
// be shown before this is called.
void GunSelection::ResetTurntable() {
    if (!Shown(active_gun_val)) return;
    if (engine::GameObject* model = armoury::Turntable(*Guns[static_cast<size_t>(active_gun_val)]))
        model->transform()->SetLocalEulerAngles({0, 0, 0});
}

std::array<engine::Ref<engine::GameObject>, 4> GunSelection::StatDisplays() const {
    return {Damage, Range, MaxZoom, Stability};
}

// Buy is the opposite of Equip and Upgrade, so the two sides are never offered together. The label
// needs both arguments true.
void GunSelection::ShowButtons(bool owned, bool equippedLabel) {
    engine::Show(BuyButtonPrize, !owned);
    engine::Show(EquipButton, owned);
    engine::Show(UpgradeButton, owned);
    engine::Show(EquippedText, owned && equippedLabel);
}

void GunSelection::ShowStarterParts() {
    const std::array<std::vector<engine::Ref<engine::GameObject>>*, 4> models = {
        &Gun1Scopes, &Gun1Muzzles, &Gun1Magazines, &Gun1Ammos};
    for (size_t p = 0; p < armoury::kParts.size(); ++p) {
        std::vector<engine::Ref<engine::GameObject>>& levels = *models[p];
        // The code below reaches index level + 1, up to 3 for level 2, so a list with fewer than
        // four models is skipped.
        if (levels.size() < 4) continue;
        const int level = armoury::StoredLevel(armoury::kParts[p]);
        if (level == armoury::kTopLevel) continue;  // the level-3 model stays as it is
        // At level 1 this hides model 0 and shows model 1, and the next line hides model 2; model
        // 3 is not touched.
        for (int i = 0; i <= level; ++i) engine::Show(levels[static_cast<size_t>(i)], i == level);
        engine::Show(levels[static_cast<size_t>(level + 1)], false);
    }
}

void GunSelection::gun_stats() {
    const int g = active_gun_val;
    if (g < 0 || g >= armoury::kRifles) return;
    // Rifle 0 is always owned, so it needs no ownership or price lookup, and it alone has part
    // models to refresh.
    if (g == 0) {
        ShowButtons(true, true);
        GunName->SetText(gunnames.at(0));
        ShowStarterParts();
    } else if (Shown(g)) {
        const bool owned = Owned(g);
        // Only rifles 1 and 2 ask for the label here, and ShowButtons still withholds it until
        // they are owned.
        ShowButtons(owned, g <= 2);
        // The price list starts at rifle 1, so rifle 3 reads entry 2. If the button lacks the
        // expected children or text, its old text simply stays.
        if (!owned)
            if (engine::Transform* frame = BuyButtonPrize->transform()->GetChild(0))
                if (engine::Transform* price = frame->GetChild(1))
                    if (auto* text = price->gameObject()->GetComponent<engine::Text>())
                        text->SetText(guns_coins_prizes.at(static_cast<size_t>(g - 1)));
        GunName->SetText(gunnames.at(static_cast<size_t>(g)));
    }
    armoury::ShowStats(g, StatDisplays());
}

// An index outside Guns changes nothing. Otherwise the loop leaves exactly one rifle active, and
// it runs first because ResetTurntable ignores a hidden rifle.
void GunSelection::select_gun_fun(int val) {
    if (val < 0 || val >= static_cast<int>(Guns.size())) return;
    for (size_t i = 0; i < Guns.size(); ++i) engine::Show(Guns[i], static_cast<int>(i) == val);
    active_gun_val = val;
    MoveHighlight();
    ResetTurntable();
    gun_stats();
    armoury::Frame(gun_lookat_cam, armoury::kRifleTag, armoury::kShopOffset);
}

void GunSelection::Left() {
    if (active_gun_val > 0) {
        engine::Show(Guns[static_cast<size_t>(active_gun_val)], false);
        --active_gun_val;
        engine::Show(Guns[static_cast<size_t>(active_gun_val)], true);
        armoury::PlayCopy(ClickSound);
    }
    // Also runs at the end of the row: on rifle 0 no rifle changes and no click sounds, yet the
    // camera is still reframed.
    armoury::Frame(gun_lookat_cam, armoury::kRifleTag, armoury::kBrowseOffset);
}

void GunSelection::Right() {
    // Both limits hold: index 6 is the last one reachable, and a shorter list stops earlier, at
    // index 4 with five rifles.
    if (active_gun_val <= 5 && active_gun_val + 1 < static_cast<int>(Guns.size())) {
        engine::Show(Guns[static_cast<size_t>(active_gun_val)], false);
        ++active_gun_val;
        engine::Show(Guns[static_cast<size_t>(active_gun_val)], true);
        armoury::PlayCopy(ClickSound);
    }
    armoury::Frame(gun_lookat_cam, armoury::kRifleTag, armoury::kBrowseOffset);
}

void GunSelection::BuyGun() {
    armoury::PlayCopy(ClickSound);
    const int g = ShownRifle();
    if (g < 1 || g >= armoury::kRifles || Owned(g)) return;  // nothing to buy
    const std::string& name = gunnames.at(static_cast<size_t>(g));
    // Only chooses the pop-up; no coins move until ConfirmGunBuy. A balance equal to the price is
    // enough.
    if (engine::Prefs::GetInt(keys::coins) < armoury::RiflePrice(g)) {
        engine::Show(SorryPanel, true);
        SorryGunNameText->SetText(name);
    } else {
        engine::Show(BuyConfirmPanel, true);
        ConfirmGunNameText->SetText(name);
    }
}

void GunSelection::ConfirmGunBuy() {
    armoury::PlayCopy(ClickSound);
    const int g = ShownRifle();
    // Closed before the checks, so every way out of this method leaves the pop-up shut.
    engine::Show(BuyConfirmPanel, false);
    // A second confirm after a purchase finds the rifle owned and returns here, so it is not
    // charged twice.
    if (g < 1 || g >= armoury::kRifles || Owned(g)) return;
    // The balance is tested again: a confirm pop-up left open must not buy on credit.
    const int price = armoury::RiflePrice(g);
    const int coins = engine::Prefs::GetInt(keys::coins);
    if (coins < price) {
        engine::Show(SorryPanel, true);
        SorryGunNameText->SetText(gunnames.at(static_cast<size_t>(g)));
        return;
    }
    engine::Prefs::SetInt(keys::coins, coins - price);
    // The value must be 1, the only one Owned accepts. The key is used unchecked, so the range
    // test above has to admit only rifles that have one.
    engine::Prefs::SetInt(*keys::OwnedGunKey(g), 1);
    // Reads ownership afresh, which swaps the Buy button for Equip and Upgrade.
    gun_stats();
}

void GunSelection::CancelBuy() {
    armoury::PlayCopy(ClickSound);
    engine::Show(BuyConfirmPanel, false);
}

void GunSelection::SorryGetCoins() {
    armoury::PlayCopy(ClickSound);
    engine::Show(SorryPanel, false);
}

void GunSelection::SorryCancel() {
    armoury::PlayCopy(ClickSound);
    engine::Show(SorryPanel, false);
}

void GunSelection::Equip() {
    // Only a rifle the player owns can be armed.
    const int g = ShownRifle();
    if (!Owned(g)) {
        engine::LogWarn("GunSelection: rifle {} is not owned and cannot be equipped", g);
        return;
    }
    MainMenu& menu = *MainMenu::instance;
    MyLevelSelection& levels = *MyLevelSelection::instance;
    // While the stored flag is 0 the level selection's ad call runs and the flag becomes 1; later
    // equips then show the promo banner, unless other code resets it.
    if (engine::Prefs::GetInt(keys::ad_lvlsec_val) != 0) {
        menu.promo_ban_fun_show();
    } else {
        engine::Prefs::SetInt(keys::ad_lvlsec_val, 1);
        levels.show_ad_lvlsec_fun();
        menu.banner_ads_object->SetActive(false);
    }
    engine::Prefs::SetInt(keys::gun, g);
    // Has to equal the kBackLevelSelection text in main_menu.cpp, which Back compares it with.
    menu.BackString = "LevelSelection";
    for (auto& rifle : Guns) engine::Show(rifle, false);
    // Only queued here; it runs 0.05 s later, when the level page switched on below is already
    // showing.
    Invoke("SetScrollBar", kScrollDelay);
    engine::Show(menu.LevelSelection, true);
    SetEnabled(true);
    engine::Show(menu.GunSelection, false);
    // The mission after the last completed one: a stored 4 passes 5.
    levels.set_level_number(engine::Prefs::GetInt(keys::level_complete) + 1);
}

void GunSelection::SetScrollBar() {
    MyLevelSelection::instance->SetScrollBar();
}

}  // namespace game
