/*
 * Forwards ad requests to the bridge or the ad manager and turns a missing target into a quiet
 * no-op or a false result. Nothing is stored here; each call looks its target up again. Only the
 * reward pop-up uses Instance(), which also searches the loaded scenes, while the other manager
 * calls see just a manager that is already registered.
 */
#include "bridges/ad_calls.h"

#include "bridges/ads_manager.h"
#include "bridges/ads_mgr.h"
#include "core/scene_names.h"
#include "engine/platform/log.h"
#include "engine/runtime/assets.h"

#include <exception>

namespace game::ads {

void RequestNativeInterstitial() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->RequestNativeInterstitialAd();
}

bool RequestRewardVideo(Callback onComplete) {
    AdsMgr* bridge = AdsMgr::ins.Get();
    if (!bridge) return false;
    // The bridge ignores requests during its cool-down, so true means that the request was handed
    // over, not that onComplete will run.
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
    // The test keeps a second bridge from being made; a new one enters itself in ins when it
    // awakes.
    if (!AdsMgr::ins) engine::Instantiate(engine::PrefabRef(names::kSdkManagerPrefab));
}

bool HasManager() {
    // Reads the reference directly, so that asking never registers a manager as Instance() would.
    return _ads_manager::_instance.Get() != nullptr;
}

void RequestPatchAd() {
    if (AdsMgr* bridge = AdsMgr::ins.Get())
        bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
}

void ClosePatchAd() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->ClosePatchAd(bridge->m_PatchAdParam1);
}

namespace {
// An exception from the operation ends here in the debug log, so the caller goes on as if the call
// had worked.
template <class Operation>
void BannerCall(const char* what, Operation operation) {
    _ads_manager* manager = _ads_manager::_instance.Get();
    if (!manager) return;
    try {
        operation(*manager);
    } catch (const std::exception& e) {
        engine::LogDebug("{} failed: {}", what, e.what());
    }
}
}  // namespace

void HideBanner() {
    BannerCall("hideBanner", [](_ads_manager& m) { m.hideBanner(false); });
}

void DestroyBanner() {
    BannerCall("DestroyBanner", [](_ads_manager& m) { m.DestroyBanner(false); });
}

void CompleteAd() {
    if (_ads_manager* manager = _ads_manager::_instance.Get()) manager->Comp_ad();
}

bool RewardedCompleteAdPaid() {
    const _ads_manager* manager = _ads_manager::_instance.Get();
    // PayReward sets the flag for the completion kind, and it stays set until
    // ClearRewardedCompleteAd.
    return manager && manager->rewarded_comp_ad_check;
}

void ClearRewardedCompleteAd() {
    if (_ads_manager* manager = _ads_manager::_instance.Get())
        manager->rewarded_comp_ad_check = false;
}

}  // namespace game::ads
