/*
 * Ties scene objects to the ad bridge, the host and analytics at their lifecycle points or on a
 * direct call. Ad and privacy requests go through AdsMgr::ins, looked up at each use and skipped
 * when empty, while sharing calls the host directly. ShowInsertAd and PatchAd use the same patch
 * param, so a close from one names the patch the other asked for.
 */
#include "bridges/scene_ads.h"

#include "bridges/ads_mgr.h"
#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShowInsertAd)
ENGINE_REGISTER_COMPONENT(PatchAd)
ENGINE_REGISTER_COMPONENT(ShareApp)
ENGINE_REGISTER_COMPONENT(AnalyticScript)
engine::Ref<ShareApp> ShareApp::instance;
ENGINE_STATIC_FIELD(ShareApp, instance);

namespace {
constexpr const char* kShareBody = "Hey, look what a fantastic game I found! Check it out  ";
constexpr const char* kStoreLink = "https://kestrune.example/download?referrer=utm_source%3Dshare";
}  // namespace

void ShowInsertAd::OnEnable() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) {
        bridge->RequestNativeInterstitialAd();
        bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
    }
}

void ShowInsertAd::OnDisable() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->ClosePatchAd(bridge->m_PatchAdParam1);
}

void PatchAd::Start() {
    AdsMgr* bridge = AdsMgr::ins.Get();
    // Start runs once, so a bridge that appears later gets no request from this object.
    if (!bridge) return;
    bridge->RequestWaterFallPatchAd(bridge->m_PatchAdParam1);
    if (IsShowInster) bridge->RequestNativeInterstitialAd();
}

void PatchAd::OnDestroy() {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->ClosePatchAd(bridge->m_PatchAdParam1);
}

// The two spaces ending kShareBody keep the link apart from the sentence.
ShareApp::ShareApp() : body(std::string(kShareBody) + kStoreLink) {}

void ShareApp::shareText() {
    // The host's share sheet takes the subject and the body as the share's two texts.
    if (engine::Host* host = engine::Host::Current())
        host->Call("shareText", {subject, body});
    else
        engine::log::Info("no host to share with");
}

void ShareApp::ShowPri(int type) {
    if (AdsMgr* bridge = AdsMgr::ins.Get()) bridge->ShowPrivacyDialog(type);
}

void AnalyticScript::Start() {
    // The event counts from one above the stored number: a stored 4 sends "Level_5_Start_v34" with
    // level_index 5.
    const int n = engine::Prefs::GetInt(keys::level_num) + 1;
    engine::Analytics::SendEvent("Level_" + std::to_string(n) + "_Start_v34", "level_index", n);
}

}  // namespace game
