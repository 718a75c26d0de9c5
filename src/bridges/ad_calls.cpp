#include "bridges/ad_calls.h"

#include "bridges/ads_manager.h"
#include "bridges/ads_mgr.h"
#include "core/scene_names.h"
#include "engine/runtime/assets.h"

namespace game::ads {

void RequestNativeInterstitial() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->RequestNativeInterstitialAd();
}

bool RequestRewardVideo(Callback onComplete) {
    AdsMgr* bridge = AdsMgr::ins.Get();
    if (!bridge) return false;
    bridge->RequestRewardVideoAd(std::move(onComplete));
    return true;
}

bool ShowRewardedPanel(int kind, Callback onReward) {
    _ads_manager* manager = _ads_manager::Instance();
    if (!manager) return false;
    manager->_show_rewarded_panel(kind, std::move(onReward));
    return true;
}

void EnsureBridge() {
    if (!AdsMgr::ins) engine::Instantiate(engine::PrefabRef(names::kSdkManagerPrefab));
}

bool HasManager() {
    return _ads_manager::_instance.Get() != nullptr;
}

}  // namespace game::ads
