#pragma once
// _ads_manager: the game's own ad manager. It shows the reward pop-up for the rewards granted
// without a host video (free coins, the mission skip) and pays them, and on focus changes pauses
// the sounds and drives the menu's free-coin link timer. It lives across scene loads.
#include "bridges/ad_callback.h"
#include "engine/runtime/component.h"

#include <functional>
#include <map>
#include <string>

namespace game {

class _ads_manager : public engine::Behaviour {
    ENGINE_COMPONENT(_ads_manager, engine::Behaviour)
  public:
    static engine::Ref<_ads_manager> _instance;

    engine::Ref<engine::GameObject> rewarded_panel;
    int rewardCounter = 0;
    bool rewarded_comp_ad_check = false;
    float _last_time_scale = 1.0f;
    std::string zoniId = "rewardedVideo";

    // The registered manager; when there is none yet, the first one in the scene is registered
    // and kept across scene loads. Null when there is none at all.
    static _ads_manager* Instance();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void _show_rewarded_panel(int a);
    // The same, with what the reward pays instead of the kind's own payment.
    void _show_rewarded_panel(int a, ads::Callback onReward);
    void GetReward();
    void hideBanner(bool) {}
    void DestroyBanner(bool) {}
    void Comp_ad() {}
    void Pause_ad() {}
    void Fail_ad() {}

    // What a reward kind pays when its pop-up was opened without a payment of its own. The areas
    // that grant the rewards, built on this one, register theirs; free coins pay here.
    static void SetKindPayment(int kind, ads::Callback pay);
    // The menu's free-coin link offer, which the menus register: whether one is pending, and what
    // to do when the game is left and when it is back.
    struct FreeCoinLink {
        std::function<bool()> pending;
        ads::Callback left;
        ads::Callback returned;
    };
    static void SetFreeCoinLink(FreeCoinLink link);

    static void Reflect(engine::TypeBuilder<_ads_manager>& t) {
        t.Field("rewarded_panel", &_ads_manager::rewarded_panel)
            .Field("rewardCounter", &_ads_manager::rewardCounter)
            .Field("rewarded_comp_ad_check", &_ads_manager::rewarded_comp_ad_check)
            .Field("_last_time_scale", &_ads_manager::_last_time_scale)
            .Field("zoniId", &_ads_manager::zoniId)
            .Method("_show_rewarded_panel", static_cast<void (_ads_manager::*)(int)>(&_ads_manager::_show_rewarded_panel))
            .Method("GetReward", &_ads_manager::GetReward)
            .Method("hideBanner", &_ads_manager::hideBanner)
            .Method("DestroyBanner", &_ads_manager::DestroyBanner)
            .Method("Comp_ad", &_ads_manager::Comp_ad)
            .Method("Pause_ad", &_ads_manager::Pause_ad)
            .Method("Fail_ad", &_ads_manager::Fail_ad);
    }

  private:
    void PayReward(int kind);
    bool FreeCoinLinkPending() const;
    std::map<int, ads::Callback> onReward_;
};

}  // namespace game
