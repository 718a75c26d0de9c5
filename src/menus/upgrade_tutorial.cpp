#include "menus/upgrade_tutorial.h"

#include "engine/runtime/game_object.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeTutorial)

void UpgradeTutorial::OnEnable() {
    flag = false;
    for (auto* picture :
         {&UpgradeTopTutorialImage, &BottomPanelBG, &RecommendedArrow, &RecommendedImage, &BuyArrow,
          &BuyImage, &ConfirmBuyArrow, &ConfirmBuyImage})
        (*picture)->SetActive(true);
    // The guided purchase is not backed out of by its own buttons; the top bar's back still leaves.
    RecommendedImage_cancel->SetInteractable(false);
    ConfirmCancelButton->SetInteractable(false);
    guiding_ = true;
}

void UpgradeTutorial::OnDisable() {
    // Left with the page: its pictures go, and the buttons must not stay locked for a later visit.
    for (auto* picture :
         {&UpgradeTopTutorialImage, &BottomPanelBG, &RecommendedArrow, &RecommendedImage, &BuyArrow,
          &BuyImage, &ConfirmBuyArrow, &ConfirmBuyImage})
        if (*picture) (*picture)->SetActive(false);
    if (RecommendedImage_cancel) RecommendedImage_cancel->SetInteractable(true);
    if (ConfirmCancelButton) ConfirmCancelButton->SetInteractable(true);
    guiding_ = false;
}

void UpgradeTutorial::Update() {
    if (!flag && ConfirmPanel->activeSelf()) {
        BuyArrow->SetActive(false);
        flag = true;
    }
    // Once the purchase has hidden the coach's pictures, its buttons work again.
    if (guiding_ && !UpgradeTopTutorialImage->activeInHierarchy() &&
        !BottomPanelBG->activeInHierarchy()) {
        RecommendedImage_cancel->SetInteractable(true);
        ConfirmCancelButton->SetInteractable(true);
        guiding_ = false;
    }
}

}  // namespace game
