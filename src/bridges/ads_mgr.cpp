/*
 * Links the game to the platform's ad service: requests go out as named host calls, and answers
 * come back as JSON records to the onAd methods. A request stores its callbacks under the ad's
 * numeric parameter and then sends that number through RequestAds; the record that answers carries
 * a number too, which picks the stored callback. Awake makes one instance the shared bridge, and
 * Start reads the channel and sets the ads up. With isDemoAPK or isEditor set, RequestAds sends
 * nothing, and the interstitial requests run their closing callback at once so that the game goes
 * on.
 */
#include "bridges/ads_mgr.h"

#include "core/scene_names.h"
#include "engine/input/input.h"
#include "engine/platform/host_record.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"

#include <array>

namespace game {

ENGINE_REGISTER_COMPONENT(AdsMgr)
engine::Ref<AdsMgr> AdsMgr::ins;
ENGINE_STATIC_FIELD(AdsMgr, ins);

namespace {

constexpr float kRewardCoolDown = 10;
constexpr float kFloatIconDelay = 5;
constexpr const char* kLogTag = "[AD] ";
constexpr const char* kInitChannel = "xiaomi";
constexpr const char* kNoAdToast = "暂无广告资源";

// Indexed by the numeric value of AdsType, so the order must follow that enum. Slot 0 belongs to
// Null, which has no host method. A new type needs an entry at the same position here and in
// kTypeNames.
constexpr std::array<const char*, 21> kHostMethods = {
    nullptr,
    "showBanner",
    "closeBanner",
    "showNativeBanner",
    "closeNativeBanner",
    "showInterstitialAd",
    "showRewardVideo",
    "showFullVideo",
    "showNativeInterstitialAd",
    "showSplashAd",
    "showMultipleNativeInterstitialAd",
    "showNativePatch",
    "closeNativePatch",
    "showWaterFallBannerAd",
    "closeWaterFallBannerAd",
    "showWaterFallInterstitialAd",
    "showWaterFallRewardAd",
    "showWaterFallPatchAd",
    "closeWaterFallPatchAd",
    "showWaterFallFloatIconAd",
    "closeWaterFallFloatIconAd",
};

// Used for the log only, and not always worded like the host's names: index 6 is "ShowReward" here
// and "showRewardVideo" above.
constexpr std::array<const char*, 21> kTypeNames = {
    "Null", "ShowBanner", "CloseBanner", "ShowNativeBanner", "CloseNativeBanner", "ShowInterstitialAd",
    "ShowReward", "ShowFullScreenVideo", "ShowNativeInterstitialAd", "ShowSplashAd",
    "ShowMultipleNativeInterstitialAd", "ShowNativePatch", "CloseNativePatch", "ShowWaterFallBanner",
    "CloseWaterFallBanner", "ShowWaterFallInterstitialAd", "ShowWaterFallReward", "ShowWaterFallPatch",
    "CloseWaterFallPatch", "ShowWaterFallFloatIconAd", "CloseWaterFallFloatIconAd",
};

// A missing or empty entry is skipped quietly. The entry stays stored after it has run, whereas
// onAdClose clears its own.
void Run(const std::map<int, ads::Callback>& map, int key) {
    auto it = map.find(key);
    if (it == map.end() || !it->second) return;
    // A copy runs, since the callback may ask for the same ad again and so replace itself.
    ads::Callback callback = it->second;
    callback();
}

}  // namespace

const char* AdsMgr::HostMethod(AdsType type) {
    // at() throws for a value outside the table instead of reading past its end.
    return kHostMethods.at(static_cast<size_t>(type));
}

void AdsMgr::Reflect(engine::TypeBuilder<AdsMgr>& t) {
    // The quoted names are what by-name calls go by, so they must stay even when a C++ member is
    // renamed. Two of them lead to differently named members, and InitAds relies on
    // "RequreFloatIcon" exactly as spelled.
    t.Field("isDemoAPK", &AdsMgr::isDemoAPK)
        .Field("isEditor", &AdsMgr::isEditor)
        .Field("isRequestAble", &AdsMgr::isRequestAble)
        .Field("isRunning", &AdsMgr::isRunning)
        .Field("channel", &AdsMgr::channel)
        .Field("isRefreshBanner1", &AdsMgr::isRefreshBanner1)
        .Field("bannerRefreshMaxTime", &AdsMgr::bannerRefreshMaxTime)
        .Field("bannerRefreshCurTime1", &AdsMgr::bannerRefreshCurTime1)
        .Field("InterstitialAdRefreshMaxTime", &AdsMgr::InterstitialAdRefreshMaxTime)
        .Field("InterstitialAdRefreshCurTime", &AdsMgr::InterstitialAdRefreshCurTime)
        .Field("isUpdateToQuit", &AdsMgr::isUpdateToQuit)
        .Field("isQuitByPlatform", &AdsMgr::isQuitByPlatform)
        .Field("m_BannerAdParam1", &AdsMgr::m_BannerAdParam1)
        .Field("m_BannerAdParam2", &AdsMgr::m_BannerAdParam2)
        .Field("m_InterstitialAdParam", &AdsMgr::m_InterstitialAdParam)
        .Field("m_InterstitialAdParam2", &AdsMgr::m_InterstitialAdParam2)
        .Field("m_InterstitialAdParam3", &AdsMgr::m_InterstitialAdParam3)
        .Field("m_FullScreenAdParam", &AdsMgr::m_FullScreenAdParam)
        .Field("m_PatchAdParam1", &AdsMgr::m_PatchAdParam1)
        .Field("m_PatchAdParam10", &AdsMgr::m_PatchAdParam10)
        .Field("m_RewardVideoAdParam", &AdsMgr::m_RewardVideoAdParam)
        .Field("m_FloatIconAdParam", &AdsMgr::m_FloatIconAdParam)
        // By name, for scene buttons and the parts of the game that reach the bridge that way.
        .Method("RequestNativeInterstitialAd", &AdsMgr::InterstitialByName)
        .Method("RequestWaterFallPatchAd", &AdsMgr::PatchAdByName)
        .Method("ClosePatchAd", &AdsMgr::ClosePatchAd)
        .Method("ShowBanner", &AdsMgr::ShowBanner)
        .Method("CloseBanner", &AdsMgr::CloseBanner)
        .Method("ShowPrivacyDialog", &AdsMgr::ShowPrivacyDialog)
        .Method("ShowToast", &AdsMgr::ShowToast)
        .Method("Quit", &AdsMgr::Quit)
        .Method("RequreFloatIcon", &AdsMgr::RequreFloatIcon)
        .Method("onAdReady", &AdsMgr::onAdReady)
        .Method("onAdClose", &AdsMgr::onAdClose)
        .Method("onAdShow", &AdsMgr::onAdShow)
        .Method("onAdFailed", &AdsMgr::onAdFailed)
        .Method("onAdClick", &AdsMgr::onAdClick)
        .Method("onAdComplete", &AdsMgr::onAdComplete)
        .Routine("RequestCoolDown", &AdsMgr::RequestCoolDown);
}

// ---- start-up ---------------------------------------------------------------------------------

void AdsMgr::Awake() {
    // A second bridge, such as one from a scene that is loaded again, removes itself and leaves
    // the first one registered.
    if (ins && ins.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    ins = this;
    // The host addresses its callbacks to this name.
    gameObject()->SetName(names::kSDKManager);
    engine::DontDestroyOnLoad(gameObject());
}

void AdsMgr::Start() {
    // A duplicate waiting for its destruction must not set the ads up a second time.
    if (ins.Get() != this || isDemoAPK) return;
    // Overrides whatever the scene stored, so from here on requests are meant for the host.
    isEditor = false;
    // Without a host the channel keeps the value it already had, and InitAds decides by that.
    if (engine::Host* host = engine::Host::Current()) channel = host->Call("getChannel", {});
    InitAds();
}

void AdsMgr::InitAds() {
    // On any other channel nothing is set up here, and the delayed float icon and banner are not
    // scheduled either.
    if (isEditor || channel != kInitChannel) return;
    InitializeAds("initWaterFallBannerAd", "Banner1", "", m_BannerAdParam1, -1);
    InitializeAds("initWaterFallPatchAd", "Patch1", "", m_PatchAdParam1, -1);
    InitializeAds("initWaterFallRewardAd", "RewardVideo1", "", m_RewardVideoAdParam, -1);
    InitializeAds("initWaterFallFloatIconAd", "Float", "", m_FloatIconAdParam, -1);
    InitializeAds("initWaterFallInterstitialAd", "Insert1", "", m_InterstitialAdParam, -1);
    // Started by name through the method registered in Reflect, 5 seconds after the set-up calls.
    Invoke("RequreFloatIcon", kFloatIconDelay);
    engine::log::Debug("初始化广告");
}

void AdsMgr::InitializeAds(const std::string& method, const std::string& adId, const std::string& openId, int param,
                           int limit) {
    CallHost(method, {adId, openId, param, limit});
}

// Shows the first banner as well as the icon.
void AdsMgr::RequreFloatIcon() {
    if (isDemoAPK) return;
    ShowFloatIcon();
    ShowBanner(m_BannerAdParam1);
}

// Without a host the call is dropped, and a result is ignored. Code that needs the answer calls
// the host itself, as Start and getWaterFallSetting do.
void AdsMgr::CallHost(const std::string& method, const engine::HostArguments& arguments) {
    if (engine::Host* host = engine::Host::Current()) host->Call(method, arguments);
}

// ---- requests ---------------------------------------------------------------------------------

void AdsMgr::RequestAds(AdsType type, int param) {
    if (isDemoAPK) return;
    engine::log::Debug(std::string("OnAdRequest------Type: ") + kTypeNames.at(static_cast<size_t>(type)) +
                       " Param: " + std::to_string(param));
    // Comes after the log line, so runs without a host still show what was asked for. Null has to
    // stop here, because its table entry is a null pointer that cannot become a method name.
    if (isEditor || !engine::Host::Current() || type == AdsType::Null) return;
    // The splash call is the one request sent without its parameter.
    if (type == AdsType::ShowSplashAd)
        CallHost(HostMethod(type));
    else
        CallHost(HostMethod(type), {param});
}

void AdsMgr::RequestNativeInterstitialAd(ads::Callback onCloseCallBack) {
    if (!isDemoAPK) {
        engine::log::Debug("显示插屏1");
        if (!isEditor) {
            // Failure and closing share one callback, because the caller has to go on after
            // either. Both are stored before the request, so an answer that arrives during the
            // call already finds them.
            onAdFailedDic[m_InterstitialAdParam] = onCloseCallBack;
            onAdCloseDic[m_InterstitialAdParam] = onCloseCallBack;
            RequestAds(AdsType::ShowWaterFallInterstitialAd, m_InterstitialAdParam);
            return;
        }
    }
    if (onCloseCallBack) onCloseCallBack();
}

void AdsMgr::RequestNativeInterstitialAd2(ads::Callback onShow, ads::Callback onClose) {
    // Stored in every mode, but when ads are off only onClose runs: nothing was shown, so onShow
    // stays silent.
    onAdShowDic[m_InterstitialAdParam2] = onShow;
    onAdFailedDic[m_InterstitialAdParam2] = onClose;
    onAdCloseDic[m_InterstitialAdParam2] = onClose;
    if (!isDemoAPK && !isEditor) {
        RequestAds(AdsType::ShowWaterFallInterstitialAd, m_InterstitialAdParam2);
        return;
    }
    if (onClose) onClose();
}

void AdsMgr::RequestNativeInterstitialAd3(ads::Callback onClose) {
    if (!isDemoAPK && !isEditor) {
        // The maps are keyed by parameter alone, so the three interstitials keep their callbacks
        // apart only while their parameters differ.
        onAdFailedDic[m_InterstitialAdParam3] = onClose;
        onAdCloseDic[m_InterstitialAdParam3] = onClose;
        RequestAds(AdsType::ShowWaterFallInterstitialAd, m_InterstitialAdParam3);
        return;
    }
    if (onClose) onClose();
}

void AdsMgr::RequestRewardVideoAd(ads::Callback onCompleteCallBack) {
    if (isDemoAPK) {
        if (onCompleteCallBack) onCompleteCallBack();
        return;
    }
    // A request made while this is false is dropped together with its callback. The flag returns
    // when the video completes or when the cool-down ends, whichever comes first.
    if (!isRequestAble) return;
    isRequestAble = false;
    // Completion can allow requests again while the timer still runs, and a second timer must not
    // start then. With a request at 0 s, completion at 4 s and a new request at 5 s, the first
    // timer still ends at 10 s and allows requests again.
    if (!isRunning) StartCoroutine(RequestCoolDown());
    // Holds a Ref because the bridge may be gone when the host answers. The flag is set after the
    // caller's callback, so a new request from inside that callback is turned away unless the
    // cool-down has already ended.
    ads::Callback callback = [onCompleteCallBack, self = engine::Ref<AdsMgr>(this)] {
        if (onCompleteCallBack) onCompleteCallBack();
        if (AdsMgr* bridge = self.Get()) bridge->isRequestAble = true;
    };
    engine::log::Debug(std::string(kLogTag) + "观看激励视频");
    if (!isEditor) {
        onAdCompleteDic[m_RewardVideoAdParam] = callback;
        RequestAds(AdsType::ShowWaterFallReward, m_RewardVideoAdParam);
    } else {
        callback();
        engine::log::Debug(std::string(kLogTag) + "激励视频关闭");
    }
}

// Allows requests again even when no completion arrives, as after a failed video; without it the
// flag would stay false.
engine::Coroutine AdsMgr::RequestCoolDown() {
    isRunning = true;
    co_await engine::WaitForSeconds(kRewardCoolDown);
    isRequestAble = true;
    isRunning = false;
}

void AdsMgr::RequestWaterFallPatchAd(int param, ads::Callback onCloseCallBack) {
    engine::log::Debug("显示贴片" + std::to_string(param));
    if (!isEditor) {
        // Asking again for the same parameter replaces the earlier close callback, even with an
        // empty one.
        onAdCloseDic[param] = onCloseCallBack;
        RequestAds(AdsType::ShowWaterFallPatch, param);
        return;
    }
    if (onCloseCallBack) onCloseCallBack();
    engine::log::Debug("关闭贴片" + std::to_string(param));
}

// Only asks the host to close the ad. The callback stored for this parameter waits for the host's
// onAdClose record.
void AdsMgr::ClosePatchAd(int param) {
    engine::log::Debug("关闭贴片" + std::to_string(param));
    RequestAds(AdsType::CloseWaterFallPatch, param);
}

void AdsMgr::ShowBanner(int param) {
    OnUpdateBannerPaused(false, param);
}

void AdsMgr::CloseBanner(int param) {
    OnUpdateBannerPaused(true, param);
}

// Showing and closing share this path, with true meaning close. Either way the refresh time starts
// again from 0, and isRefreshBanner1 keeps whether the banner is wanted.
void AdsMgr::OnUpdateBannerPaused(bool pause, int param) {
    if (isDemoAPK) return;
    engine::log::Debug(std::string(pause ? "True" : "False") + "刷新banner" + std::to_string(param));
    bannerRefreshCurTime1 = 0;
    if (pause) {
        isRefreshBanner1 = false;
        RequestAds(AdsType::CloseWaterFallBanner, param);
        engine::log::Debug("关闭banner" + std::to_string(param));
    } else {
        isRefreshBanner1 = true;
        RequestAds(AdsType::ShowWaterFallBanner, param);
    }
}

void AdsMgr::ShowFloatIcon() {
    engine::log::Debug("打开悬浮icon");
    RequestAds(AdsType::ShowWaterFallFloatIconAd, m_FloatIconAdParam);
}

void AdsMgr::CloseFloatIcon() {
    RequestAds(AdsType::CloseWaterFallFloatIconAd, m_FloatIconAdParam);
}

// Gives an empty string in the demo and without a host, so callers must be ready for one.
std::string AdsMgr::getWaterFallSetting(int a, int b) {
    if (isDemoAPK) return "";
    engine::Host* host = engine::Host::Current();
    return host ? host->Call("getWaterFallSetting", {a, b}) : "";
}

void AdsMgr::Jump(int type) {
    if (!isDemoAPK) CallHost("jump", {type});
}

void AdsMgr::ReportTalkingDataEvent(TDDataType type, const std::string& desc) {
    // The first item of the type is the one reported; a type without an item sends nothing.
    for (const TDDataItem& item : tdDataItems) {
        if (item.type != type) continue;
        CallHost("tdEvent", {item.evtId, desc});
        return;
    }
}

void AdsMgr::ShowPrivacyDialog(int type) {
    if (isDemoAPK) return;
    engine::log::Debug(type == 0 ? "展示隐私协议0" : "展示适龄提示" + std::to_string(type));
    if (!isEditor) CallHost("showPrivacyDialog", {type});
}

void AdsMgr::ShowToast(const std::string& str) {
    if (isDemoAPK) return;
    engine::log::Debug("ShowToast" + str);
    CallHost("showToast", {str});
}

// ---- quitting ---------------------------------------------------------------------------------

void AdsMgr::Update() {
    // The Escape key quits only where isUpdateToQuit is set, and the demo ignores it altogether.
    if (isDemoAPK || !isUpdateToQuit) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Quit();
}

void AdsMgr::Quit() {
    if (isDemoAPK) {
        engine::Engine::Current().RequestQuit();
        return;
    }
    if (isEditor) engine::log::Debug(std::string("onQuitGame===>>>") + (isQuitByPlatform ? "True" : "False"));
    // With this set, the engine is not asked to quit here, so ending the game is left to the host.
    // The demo returns above and quits directly.
    if (isQuitByPlatform)
        CallHost("onQuitGame");
    else
        engine::Engine::Current().RequestQuit();
}

// ---- host callbacks ---------------------------------------------------------------------------

std::optional<int> AdsMgr::RecordParam(const char* callback, const std::string& json) const {
    // Only the first 200 bytes are logged, which keeps a long record from flooding the log; the
    // parser still gets all of it.
    engine::log::Debug(std::string(callback) + ": " + json.substr(0, 200));
    engine::HostRecordParse parsed = engine::ParseHostRecord(json);
    // A record that cannot be parsed is logged and gives no key, so the onAd methods then run no
    // callback.
    if (!parsed.record) {
        engine::log::Warn(std::string("host callback ") + callback + " dropped: " + parsed.error);
        return std::nullopt;
    }
    return parsed.record->param;
}

void AdsMgr::onAdReady(const std::string& json) {
    // Called for its logging alone; no callback is tied to this event, and the same holds for
    // clicks.
    RecordParam("onAdReady", json);
}

void AdsMgr::onAdClick(const std::string& json) {
    RecordParam("onAdClick", json);
}

void AdsMgr::onAdComplete(const std::string& json) {
    // For a reward video this runs the wrapper made in RequestRewardVideoAd, which calls the
    // caller's callback and then allows requests again.
    if (auto key = RecordParam("onAdComplete", json)) Run(onAdCompleteDic, *key);
}

void AdsMgr::onAdShow(const std::string& json) {
    if (auto key = RecordParam("onAdShow", json)) Run(onAdShowDic, *key);
}

void AdsMgr::onAdClose(const std::string& json) {
    auto key = RecordParam("onAdClose", json);
    if (!key) return;
    auto it = onAdCloseDic.find(*key);
    if (it == onAdCloseDic.end() || !it->second) return;
    // Cleared before it runs, so that a callback asking for the same ad again keeps its new one.
    ads::Callback callback = std::move(it->second);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. A second
    // close record for the same ad then finds nothing to run.
    it->second = nullptr;
    callback();
}

void AdsMgr::onAdFailed(const std::string& json) {
    auto key = RecordParam("onAdFailed", json);
    if (!key) return;
    // Reward requests store no failure callback, so the player gets this message instead, and new
    // requests wait for the cool-down.
    if (*key == m_RewardVideoAdParam) ShowToast(kNoAdToast);
    Run(onAdFailedDic, *key);
}

}  // namespace game
