#pragma once
// The upgrade coach: on the part-upgrade page it walks a player through the first purchase
// (the recommended part, the buy button, the confirmation) with arrows and captions. The
// confirmation's purchase hides its pictures; the back button of the top bar always leaves.
#include "engine/runtime/component.h"
#include "engine/ui/selectable.h"

namespace game {

class UpgradeTutorial : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradeTutorial, engine::Behaviour)
  public:
    engine::Ref<engine::GameObject> IgonreButton;
    engine::Ref<engine::GameObject> UpgradeTopTutorialImage;
    engine::Ref<engine::GameObject> BottomPanelBG;
    engine::Ref<engine::GameObject> RecommendedArrow;
    engine::Ref<engine::GameObject> RecommendedImage;
    engine::Ref<engine::Button> RecommendedImage_cancel;
    engine::Ref<engine::GameObject> BuyArrow;
    engine::Ref<engine::GameObject> BuyImage;
    engine::Ref<engine::GameObject> ConfirmBuyArrow;
    engine::Ref<engine::GameObject> ConfirmBuyImage;
    engine::Ref<engine::Button> ConfirmCancelButton;
    engine::Ref<engine::GameObject> ConfirmPanel;
    bool flag = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UpgradeTutorial>& t) {
        t.Field("IgonreButton", &UpgradeTutorial::IgonreButton)
            .Field("UpgradeTopTutorialImage", &UpgradeTutorial::UpgradeTopTutorialImage)
            .Field("BottomPanelBG", &UpgradeTutorial::BottomPanelBG)
            .Field("RecommendedArrow", &UpgradeTutorial::RecommendedArrow)
            .Field("RecommendedImage", &UpgradeTutorial::RecommendedImage)
            .Field("RecommendedImage_cancel", &UpgradeTutorial::RecommendedImage_cancel)
            .Field("BuyArrow", &UpgradeTutorial::BuyArrow)
            .Field("BuyImage", &UpgradeTutorial::BuyImage)
            .Field("ConfirmBuyArrow", &UpgradeTutorial::ConfirmBuyArrow)
            .Field("ConfirmBuyImage", &UpgradeTutorial::ConfirmBuyImage)
            .Field("ConfirmCancelButton", &UpgradeTutorial::ConfirmCancelButton)
            .Field("ConfirmPanel", &UpgradeTutorial::ConfirmPanel)
            .Field("flag", &UpgradeTutorial::flag);
    }

  private:
    bool guiding_ = false;
};

}  // namespace game
