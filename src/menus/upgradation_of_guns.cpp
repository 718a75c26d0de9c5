/*
 * Runs the weapon upgrade page: opening a part, browsing its level models, buying a level and
 * leaving. Dummy holds the name of the opened part, and the handlers turn it back into a Part to
 * reach that part's model list, browse index and stored level. The level on offer is not stored
 * anywhere; it is read from which models are switched on, so showing or hiding a model also
 * changes what Update and the purchase see. A purchase goes through BuyPart, which opens a panel,
 * and then ConfirmBuyPart, which checks everything again before writing the level and the coins to
 * Prefs.
 */
#include "menus/upgradation_of_guns.h"

#include "core/stored_keys.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/show.h"
#include "engine/runtime/transform.h"
#include "engine/ui/graphic.h"
#include "menus/armoury_display.h"
#include "menus/gun_selection.h"
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradationOfGuns)

namespace {

using armoury::Part;

// Loops over the rifles stop at this bound or at the size of Guns, whichever is smaller, so a
// shorter list is accepted.
constexpr int kPartRifles = 4;   // rifles 0..3 carry the part models the page reads
constexpr int kPriceRifles = 3;  // the purchase looks at rifles 0..2
constexpr const char* kBackUpgrade = "GunUpgradation";
constexpr const char* kTutorialPicture = "Upgrade Image";
constexpr const char* kTutorialBackground = "Tutorial BG";

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

// Returns a pointer to member rather than an object, so the choice can be made without a level
// selection instance; ConfirmBuyPart applies it to the live one with ->*.
engine::Ref<engine::GameObject> MyLevelSelection::*HighlightOf(Part part) {
    switch (part) {
        case Part::Scope:
            return &MyLevelSelection::HighlightedScope;
        case Part::Muzzle:
            return &MyLevelSelection::HighlightedMuzzle;
        case Part::Magazine:
            return &MyLevelSelection::HighlightedMagazine;
        case Part::Ammo:
            return &MyLevelSelection::HighlightedAmmo;
    }
    return &MyLevelSelection::HighlightedScope;
}

}  // namespace

// Publishes the page's fields and handlers under string names. Helpers such as OpenPart and Browse
// are not listed and are reached through published methods, as Browse is through Right and Left.
void UpgradationOfGuns::Reflect(engine::TypeBuilder<UpgradationOfGuns>& t) {
    t.Field("Guns", &UpgradationOfGuns::Guns)
        .Field("Gun_Selection", &UpgradationOfGuns::Gun_Selection)
        .Field("UpgradePanel", &UpgradationOfGuns::UpgradePanel)
        .Field("Scopes", &UpgradationOfGuns::Scopes)
        .Field("Muzzles", &UpgradationOfGuns::Muzzles)
        .Field("Magazines", &UpgradationOfGuns::Magazines)
        .Field("Ammos", &UpgradationOfGuns::Ammos)
        .Field("k", &UpgradationOfGuns::k)
        .Field("l", &UpgradationOfGuns::l)
        .Field("m", &UpgradationOfGuns::m)
        .Field("n", &UpgradationOfGuns::n)
        .Field("Dummy", &UpgradationOfGuns::Dummy)
        .Field("BuyButton", &UpgradationOfGuns::BuyButton)
        .Field("EquipButton", &UpgradationOfGuns::EquipButton)
        .Field("ConfirmPanel", &UpgradationOfGuns::ConfirmPanel)
        .Field("SorryPanel", &UpgradationOfGuns::SorryPanel)
        .Field("PriceOfPart", &UpgradationOfGuns::PriceOfPart)
        .Field("ClickSound", &UpgradationOfGuns::ClickSound)
        .Field("SoundOfGunUpgrade", &UpgradationOfGuns::SoundOfGunUpgrade)
        .Field("TutorialTopImage", &UpgradationOfGuns::TutorialTopImage)
        .Field("Damage", &UpgradationOfGuns::Damage)
        .Field("Range", &UpgradationOfGuns::Range)
        .Field("MaxZoom", &UpgradationOfGuns::MaxZoom)
        .Field("Stability", &UpgradationOfGuns::Stability)
        .Field("GunName", &UpgradationOfGuns::GunName)
        .Field("gunnames", &UpgradationOfGuns::gunnames)
        .Field("upgrade_btns", &UpgradationOfGuns::upgrade_btns)
        .Field("pressed_color", &UpgradationOfGuns::pressed_color)
        .Field("normal_color", &UpgradationOfGuns::normal_color)
        .Field("gun_lookat_cam", &UpgradationOfGuns::gun_lookat_cam)
        .Field("active_gun_val", &UpgradationOfGuns::active_gun_val)
        .Field("part_camera_distance", &UpgradationOfGuns::part_camera_distance)
        .Field("UpgradeTutorialCoach", &UpgradationOfGuns::UpgradeTutorialCoach)
        .Method("UpgradeButtonWork", &UpgradationOfGuns::UpgradeButtonWork)
        .Method("ScopeOpen", &UpgradationOfGuns::ScopeOpen)
        .Method("MuzzleOpen", &UpgradationOfGuns::MuzzleOpen)
        .Method("MagazineOpen", &UpgradationOfGuns::MagazineOpen)
        .Method("AmmoOpen", &UpgradationOfGuns::AmmoOpen)
        .Method("Right", &UpgradationOfGuns::Right)
        .Method("Left", &UpgradationOfGuns::Left)
        .Method("BuyPart", &UpgradationOfGuns::BuyPart)
        .Method("ConfirmBuyPart", &UpgradationOfGuns::ConfirmBuyPart)
        .Method("CancelBuyPart", &UpgradationOfGuns::CancelBuyPart)
        .Method("SorryGetCoins", &UpgradationOfGuns::SorryGetCoins)
        .Method("Equip", &UpgradationOfGuns::Equip)
        .Method("gun_stats", &UpgradationOfGuns::gun_stats)
        .Method("butons_normal_color", &UpgradationOfGuns::butons_normal_color);
}

void UpgradationOfGuns::Start() {
    k = l = m = n = 0;
    engine::Show(BuyButton, false);
    // While the first scope level is unbought, the first rifle starts with its level 1 scope model
    // on. The size test covers a rifle that has no such model.
    if (engine::Prefs::GetInt(keys::GunScope1) == 0 && !Guns.empty()) {
        const auto scopes = armoury::PartModels(*Guns[0], Part::Scope);
        if (scopes.size() > 1) engine::Show(scopes[1], true);
    }
}

// Returns a reference to the member itself, so OpenPart can replace the list by assignment and
// Browse sees the new models. Index works the same way for the browse position.
std::vector<engine::Ref<engine::GameObject>>& UpgradationOfGuns::List(Part part) {
    switch (part) {
        case Part::Scope:
            return Scopes;
        case Part::Muzzle:
            return Muzzles;
        case Part::Magazine:
            return Magazines;
        case Part::Ammo:
            return Ammos;
    }
    return Scopes;
}

int& UpgradationOfGuns::Index(Part part) {
    switch (part) {
        case Part::Scope:
            return k;
        case Part::Muzzle:
            return l;
        case Part::Magazine:
            return m;
        case Part::Ammo:
            return n;
    }
    return k;
}

// Turns Dummy back into a Part by comparing it with the names in the part table. Before a part has
// been opened nothing may match, and callers treat the empty result as nothing to do.
std::optional<Part> UpgradationOfGuns::OpenedPart() const {
    for (const Part part : armoury::kParts)
        if (Dummy == armoury::Info(part).name) return part;
    return std::nullopt;
}

// Looks at each model's own active flag on the first four rifles, not at whether the rifle itself
// is shown. A model left on under a hidden rifle therefore still counts. Levels beyond a rifle's
// model list are skipped.
bool UpgradationOfGuns::ModelShown(Part part, int level) const {
    for (int r = 0; r < kPartRifles && r < static_cast<int>(Guns.size()); ++r) {
        const auto models = armoury::PartModels(*Guns[static_cast<size_t>(r)], part);
        if (level < static_cast<int>(models.size()) && Shown(models[static_cast<size_t>(level)]))
            return true;
    }
    return false;
}

// The highest shown level wins: with models 1 and 2 both on, the result is 2. Level 0 is not
// tested, so 0 means that no part is open or that no level above the base one is shown.
int UpgradationOfGuns::OfferedLevel() const {
    const std::optional<Part> part = OpenedPart();
    if (!part) return 0;
    int offered = 0;
    for (int i = 1; i <= armoury::kTopLevel; ++i)
        if (ModelShown(*part, i)) offered = i;
    return offered;
}

void UpgradationOfGuns::UpgradeButtonWork() {
    engine::Show(Gun_Selection, false);
    engine::Show(UpgradePanel, true);
    MainMenu::instance->BackString = kBackUpgrade;
    armoury::Frame(gun_lookat_cam, armoury::kRifleTag, armoury::kBrowseOffset);
    // The gun shop's own handle is set only once its page has been shown; after a mission the
    // menu opens on the level selection, so the shop is reached through the menu's page.
    const game::GunSelection* shop =
        MainMenu::instance->GunSelection->GetComponent<game::GunSelection>();
    // gun_stats reads active_gun_val, so it has to be set first; without a shop component the page
    // falls back to rifle 0.
    active_gun_val = shop ? shop->active_gun_val : 0;
    gun_stats();
    StartTutorialIfAffordable();
}

void UpgradationOfGuns::StartTutorialIfAffordable() {
    // The guided purchase is the first scope level; it runs only for a player who has never
    // bought a part and can pay for it, so that it can always be finished.
    if (!UpgradeTutorialCoach) return;
    // Coins equal to the price are enough. One stored level other than 0, for whichever part, then
    // cancels the guide, and the result is applied both ways, so a coach left enabled is switched
    // off here.
    bool guide = engine::Prefs::GetInt(keys::coins) >= armoury::PartPrice(Part::Scope, 1);
    for (const Part part : armoury::kParts)
        if (armoury::StoredLevel(part) != 0) guide = false;
    UpgradeTutorialCoach->SetEnabled(guide);
}

void UpgradationOfGuns::gun_stats() {
    // An index outside gunnames leaves the previous name in place, while the stats call below
    // still receives the index.
    if (active_gun_val >= 0 && active_gun_val < static_cast<int>(gunnames.size()))
        GunName->SetText(gunnames[static_cast<size_t>(active_gun_val)]);
    armoury::ShowStats(active_gun_val, {Damage, Range, MaxZoom, Stability});
}

// Opens the page on one part: previews the next level on the first rifle, stops the turntables,
// aims the camera, then records the part in Dummy and refreshes its model list. Dummy must be set
// before the button loop, which colours the button whose object name equals it.
void UpgradationOfGuns::OpenPart(Part part) {
    const armoury::PartInfo& info = armoury::Info(part);
    const int level = armoury::StoredLevel(part);
    // With level 1 stored, models 0 and 1 are hidden, model 2 is shown and the price is that of
    // level 2. At the top level there is no next one, so both the models and the price text stay
    // as they are.
    if (level < armoury::kTopLevel && !Guns.empty()) {
        const auto models = armoury::PartModels(*Guns[0], part);
        if (static_cast<int>(models.size()) > level + 1) {
            for (int i = 0; i <= level; ++i) engine::Show(models[static_cast<size_t>(i)], false);
            engine::Show(models[static_cast<size_t>(level + 1)], true);
        }
        PriceOfPart->SetText(std::to_string(armoury::PartPrice(part, level + 1)));
    }
    // The turntables are stopped and their rotation zeroed so that the part camera frames the
    // rifles from a known angle.
    for (int r = 0; r < kPartRifles && r < static_cast<int>(Guns.size()); ++r) {
        armoury::SetTurntable(*Guns[static_cast<size_t>(r)], false, false);
        if (engine::GameObject* model = armoury::Turntable(*Guns[static_cast<size_t>(r)]))
            model->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    armoury::PlayCopy(ClickSound);
    armoury::Frame(gun_lookat_cam, info.cameraTag, info.cameraOffset * part_camera_distance);
    Dummy = info.name;

    // The list is a reference to the member, so the assignment below updates what Browse walks
    // through. If several rifles are shown the last one supplies the models; if none is, the
    // earlier list stays.
    std::vector<engine::Ref<engine::GameObject>>& list = List(part);
    for (int r = 0; r < kPartRifles && r < static_cast<int>(Guns.size()); ++r)
        if (Shown(Guns[static_cast<size_t>(r)]))
            list = armoury::PartModels(*Guns[static_cast<size_t>(r)], part);

    for (auto& button : upgrade_btns)
        if (auto* image = button->GetComponent<engine::Image>())
            image->color = button->name() == Dummy ? pressed_color : normal_color;
}

void UpgradationOfGuns::Right() {
    Browse(+1);
}

void UpgradationOfGuns::Left() {
    Browse(-1);
}

// Moves the open part's index by one step without wrapping. In a list of 4, a step right from
// index 3 gives 4 and returns before the click sound or any model changes; an empty list returns
// the same way for both directions.
void UpgradationOfGuns::Browse(int step) {
    const std::optional<Part> part = OpenedPart();
    if (!part) return;
    std::vector<engine::Ref<engine::GameObject>>& list = List(*part);
    int& i = Index(*part);
    const int next = i + step;
    if (next < 0 || next >= static_cast<int>(list.size())) return;
    armoury::PlayCopy(ClickSound);
    // One level model at a time: the one browsed to is the one on offer.
    for (auto& model : list) engine::Show(model, false);
    i = next;
    engine::Show(list[static_cast<size_t>(i)], true);
}

void UpgradationOfGuns::Update() {
    // Uses the hierarchy state, so a hidden parent of the panel also counts as having left the
    // page.
    if (!UpgradePanel->activeInHierarchy()) {
        // The coach belongs to the page: leaving the page leaves it.
        if (UpgradeTutorialCoach && UpgradeTutorialCoach->enabled())
            UpgradeTutorialCoach->SetEnabled(false);
        return;
    }
    const std::optional<Part> part = OpenedPart();
    if (!part) return;
    // This comes before the loop so that a higher level that is also shown can bring the buy
    // button back.
    if (ModelShown(*part, 0)) engine::Show(BuyButton, false);
    const int stored = armoury::StoredLevel(*part);
    // Each shown level overwrites the buttons set by the one before, so the highest decides, in
    // agreement with OfferedLevel. With level 1 stored and models 1 and 2 on, pass 1 shows the
    // done button and pass 2 replaces it with the buy button.
    for (int i = 1; i <= armoury::kTopLevel; ++i) {
        if (!ModelShown(*part, i)) continue;
        if (stored != i) {
            engine::Show(EquipButton, false);
            engine::Show(BuyButton, true);
        } else {
            // Nothing to buy: the done button comes back, so the page can always be finished.
            engine::Show(BuyButton, false);
            engine::Show(EquipButton, true);
        }
    }
}

// Only chooses which panel to open; no coins or levels change until ConfirmBuyPart.
void UpgradationOfGuns::BuyPart() {
    armoury::PlayCopy(ClickSound);
    const std::optional<Part> part = OpenedPart();
    const int level = OfferedLevel();
    if (!part || level == 0 || level == armoury::StoredLevel(*part)) return;  // nothing on offer
    const bool affordable = engine::Prefs::GetInt(keys::coins) >= armoury::PartPrice(*part, level);
    engine::Show(affordable ? ConfirmPanel : SorryPanel, true);
}

void UpgradationOfGuns::ConfirmBuyPart() {
    armoury::PlayCopy(SoundOfGunUpgrade);
    engine::Show(ConfirmPanel, false);
    if (TutorialTopImage) engine::Show(TutorialTopImage, false);
    // These two overlays are looked up by object name, and a scene without them is simply skipped.
    for (const char* name : {kTutorialPicture, kTutorialBackground})
        if (engine::GameObject* overlay = engine::GameObject::Find(name)) overlay->SetActive(false);

    // Part and level are worked out again instead of being carried over from BuyPart. After a
    // completed purchase the stored level equals the offered one, so a repeated confirm returns
    // here without a second charge.
    const std::optional<Part> part = OpenedPart();
    const int level = OfferedLevel();
    if (!part || level == 0 || level == armoury::StoredLevel(*part)) return;
    // Only the level on offer is charged, once, and only when the balance still covers it.
    const int price = armoury::PartPrice(*part, level);
    const int coins = engine::Prefs::GetInt(keys::coins);
    if (coins < price) {
        engine::Show(SorryPanel, true);
        return;
    }
    // The level is written as offered, not counted up by one. With 500 coins and a price of 300,
    // the balance becomes 200.
    engine::Prefs::SetInt(armoury::Info(*part).key, level);
    engine::Prefs::SetInt(keys::coins, coins - price);

    // The handle may be empty when no level selection exists, and then only the highlight step is
    // skipped; the purchase is already stored.
    if (MyLevelSelection* levels = MyLevelSelection::instance.Get()) {
        const engine::Ref<engine::GameObject>& highlight = levels->*HighlightOf(*part);
        if (Shown(highlight)) engine::Show(highlight, false);
    }
}

// Closes both panels, so one handler can dismiss either the confirmation or the refusal.
void UpgradationOfGuns::CancelBuyPart() {
    armoury::PlayCopy(ClickSound);
    engine::Show(SorryPanel, false);
    engine::Show(ConfirmPanel, false);
}

// Enables the box colliders on the turntable models before handing over to the menu's Back. Rifles
// without a turntable or a collider are passed over.
void UpgradationOfGuns::Equip() {
    for (int r = 0; r < kPartRifles && r < static_cast<int>(Guns.size()); ++r)
        if (engine::GameObject* model = armoury::Turntable(*Guns[static_cast<size_t>(r)]))
            if (auto* box = model->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    MainMenu::instance->Back();
}

// Clears the pressed colour that OpenPart gave to the open part's button; Dummy is untouched, so
// the part itself stays open.
void UpgradationOfGuns::butons_normal_color() {
    for (auto& button : upgrade_btns)
        if (auto* image = button->GetComponent<engine::Image>()) image->color = normal_color;
}

}  // namespace game
