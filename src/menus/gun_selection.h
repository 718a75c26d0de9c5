#pragma once
// The gun shop page: the seven rifles one at a time on the turntable, their figures as four stat
// bars, buying a rifle with coins (confirm or not-enough-coins pop-up), and equipping the shown
// rifle, which stores it for the missions and opens the level selection.
#include "engine/runtime/component.h"
#include "engine/ui/text.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class GunSelection : public engine::Behaviour {
    ENGINE_COMPONENT(GunSelection, engine::Behaviour)
  public:
    static engine::Ref<GunSelection> instance;

    engine::Ref<engine::GameObject> GunSelectionPanel;
    engine::Ref<engine::GameObject> LevelPanel;
    engine::Ref<engine::GameObject> MainPanel;
    engine::Ref<engine::GameObject> BuyConfirmPanel;
    engine::Ref<engine::GameObject> SorryPanel;
    std::vector<engine::Ref<engine::GameObject>> Guns;  // first child of each: the turntable model
    std::vector<engine::Ref<engine::GameObject>> guns_name_btns;
    engine::Ref<engine::GameObject> Highlighted_img;
    engine::Ref<engine::GameObject> Damage;
    engine::Ref<engine::GameObject> Range;
    engine::Ref<engine::GameObject> MaxZoom;
    engine::Ref<engine::GameObject> Stability;
    engine::Ref<engine::GameObject> ClickSound;
    engine::Ref<engine::GameObject> EquipButton;
    engine::Ref<engine::GameObject> EquippedText;
    engine::Ref<engine::GameObject> UpgradeButton;
    engine::Ref<engine::GameObject> BuyButtonPrize;  // child 0's child 1: the price text
    engine::Ref<engine::Text> SorryGunNameText;
    engine::Ref<engine::Text> ConfirmGunNameText;
    engine::Ref<engine::Text> GunName;
    engine::Ref<engine::GameObject> gun_lookat_cam;
    std::vector<std::string> gunnames;
    std::vector<std::string> guns_coins_prizes;  // price texts of rifles 1..6
    std::vector<engine::Ref<engine::GameObject>> Gun1Scopes;
    std::vector<engine::Ref<engine::GameObject>> Gun1Muzzles;
    std::vector<engine::Ref<engine::GameObject>> Gun1Magazines;
    std::vector<engine::Ref<engine::GameObject>> Gun1Ammos;
    int active_gun_val = 0;

    void Awake() override;
    void Start() override;
    void start_changed();
    void gun_stats();
    void select_gun_fun(int val);
    void Left();
    void Right();
    void BuyGun();
    void ConfirmGunBuy();
    void CancelBuy();
    void SorryGetCoins();
    void SorryCancel();
    void Equip();
    void SetScrollBar();

    // Whether rifle `rifle` belongs to the player: rifle 0 always, the others by their key.
    static bool Owned(int rifle);

    static void Reflect(engine::TypeBuilder<GunSelection>& t);

  private:
    bool Shown(int rifle) const;
    int ShownRifle() const;  // the rifle on the turntable: the lowest shown, else active_gun_val
    void MoveHighlight();
    void ResetTurntable();
    void ShowStarterParts();
    void ShowButtons(bool owned, bool equippedLabel);
    std::array<engine::Ref<engine::GameObject>, 4> StatDisplays() const;
};

}  // namespace game
