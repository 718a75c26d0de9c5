#pragma once
// The part-upgrade page, on "Tavrin's Script": the starter rifle's scope, muzzle, magazine and
// ammunition, each bought in levels 1 to 3. Opening a part frames it on the rifle and shows the
// model of the level on offer; the arrows browse the part's level models; buying charges the
// shown level's price and stores it, which the missions read (zoom limit, magazine).
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/ui/text.h"
#include "menus/armoury_tables.h"
#include "menus/upgrade_tutorial.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class UpgradationOfGuns : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradationOfGuns, engine::Behaviour)
  public:
    std::vector<engine::Ref<engine::GameObject>> Guns;  // the gun shop's seven rifles
    engine::Ref<engine::GameObject> Gun_Selection;
    engine::Ref<engine::GameObject> UpgradePanel;
    // The browse lists: the level models of the opened part on the shown rifle.
    std::vector<engine::Ref<engine::GameObject>> Scopes;
    std::vector<engine::Ref<engine::GameObject>> Muzzles;
    std::vector<engine::Ref<engine::GameObject>> Magazines;
    std::vector<engine::Ref<engine::GameObject>> Ammos;
    int k = 0, l = 0, m = 0, n = 0;  // browse index into Scopes, Muzzles, Magazines, Ammos
    std::string Dummy;               // the opened part: "Scope", "Muzzle", "Magazine" or "Ammo"
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> EquipButton;
    engine::Ref<engine::GameObject> ConfirmPanel;
    engine::Ref<engine::GameObject> SorryPanel;
    engine::Ref<engine::Text> PriceOfPart;
    engine::Ref<engine::GameObject> ClickSound;
    engine::Ref<engine::GameObject> SoundOfGunUpgrade;
    engine::Ref<engine::GameObject> TutorialTopImage;
    engine::Ref<engine::GameObject> Damage;
    engine::Ref<engine::GameObject> Range;
    engine::Ref<engine::GameObject> MaxZoom;
    engine::Ref<engine::GameObject> Stability;
    engine::Ref<engine::Text> GunName;
    std::vector<std::string> gunnames;
    std::vector<engine::Ref<engine::GameObject>> upgrade_btns;  // named after their part
    engine::Color pressed_color{0.95f, 0.65f, 0.15f, 1};
    engine::Color normal_color{0.23f, 0.35f, 0.55f, 1};
    engine::Ref<engine::GameObject> gun_lookat_cam;
    int active_gun_val = 0;
    // How much farther than the part's own offset the camera stands (the models' scale decides).
    float part_camera_distance = 1;
    // The guided first purchase, started on the page for a player who can afford it.
    engine::Ref<UpgradeTutorial> UpgradeTutorialCoach;

    void Start() override;
    void Update() override;
    void UpgradeButtonWork();
    void ScopeOpen() { OpenPart(armoury::Part::Scope); }
    void MuzzleOpen() { OpenPart(armoury::Part::Muzzle); }
    void MagazineOpen() { OpenPart(armoury::Part::Magazine); }
    void AmmoOpen() { OpenPart(armoury::Part::Ammo); }
    void Right();
    void Left();
    void BuyPart();
    void ConfirmBuyPart();
    void CancelBuyPart();
    void SorryGetCoins() {}
    void Equip();
    void gun_stats();
    void butons_normal_color();
    void ResetBrowse() { k = l = m = n = 0; }

    // The opened part, if any.
    std::optional<armoury::Part> OpenedPart() const;
    // The level of the opened part whose model is shown (the highest shown of 1..3), 0 when
    // only the base model is shown or no part is open.
    int OfferedLevel() const;

    static void Reflect(engine::TypeBuilder<UpgradationOfGuns>& t);

  private:
    void OpenPart(armoury::Part part);
    void Browse(int step);
    std::vector<engine::Ref<engine::GameObject>>& List(armoury::Part part);
    int& Index(armoury::Part part);
    bool ModelShown(armoury::Part part, int level) const;  // on any of rifles 0..3
    void StartTutorialIfAffordable();
};

}  // namespace game
