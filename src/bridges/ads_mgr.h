#pragma once
// AdsMgr: the bridge to the host the game runs inside. It calls the host's methods by name and
// receives the host's callbacks as JSON records on its object "SDKManager"; ads are known by their
// parameter, and the completion, close, show and failure callbacks of each go back to whoever
// asked through maps keyed by it. It lives across scene loads.
#include "bridges/ad_callback.h"
#include "engine/platform/host.h"
#include "engine/runtime/component.h"
#include "engine/runtime/coroutine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AdsMgr : public engine::Behaviour {
    ENGINE_COMPONENT(AdsMgr, engine::Behaviour)
  public:
    enum class AdsType {
        Null,
        ShowBanner,
        CloseBanner,
        ShowNativeBanner,
        CloseNativeBanner,
        ShowInterstitialAd,
        ShowReward,
        ShowFullScreenVideo,
        ShowNativeInterstitialAd,
        ShowSplashAd,
        ShowMultipleNativeInterstitialAd,
        ShowNativePatch,
        CloseNativePatch,
        ShowWaterFallBanner,
        CloseWaterFallBanner,
        ShowWaterFallInterstitialAd,
        ShowWaterFallReward,
        ShowWaterFallPatch,
        CloseWaterFallPatch,
        ShowWaterFallFloatIconAd,
        CloseWaterFallFloatIconAd,
    };
    enum class TDDataType : int {};
    struct TDDataItem {
        TDDataType type{};
        std::string evtId;
    };

    static engine::Ref<AdsMgr> ins;

    bool isDemoAPK = false;
    bool isEditor = true;
    bool isRequestAble = true;
    bool isRunning = false;
    std::string channel;
    bool isRefreshBanner1 = true;
    float bannerRefreshMaxTime = 15;
    float bannerRefreshCurTime1 = 0;
    float InterstitialAdRefreshMaxTime = 30;
    float InterstitialAdRefreshCurTime = 0;
    bool isUpdateToQuit = true;
    bool isQuitByPlatform = true;
    int m_BannerAdParam1 = 1200;
    int m_BannerAdParam2 = 1300;
    int m_InterstitialAdParam = 16;
    int m_InterstitialAdParam2 = 17;
    int m_InterstitialAdParam3 = 18;
    int m_FullScreenAdParam = 1001;
    int m_PatchAdParam1 = 10001, m_PatchAdParam2 = 10002, m_PatchAdParam3 = 10003, m_PatchAdParam4 = 10004,
        m_PatchAdParam5 = 10005, m_PatchAdParam6 = 10006, m_PatchAdParam7 = 10007, m_PatchAdParam8 = 10008,
        m_PatchAdParam9 = 10009;
    int m_PatchAdParam10 = 100010;
    int m_RewardVideoAdParam = 101;
    int m_FloatIconAdParam = 1400;
    std::map<int, ads::Callback> onAdCompleteDic, onAdFailedDic, onAdShowDic, onAdCloseDic;
    std::vector<TDDataItem> tdDataItems;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Requests.
    void RequestAds(AdsType type, int param);
    void RequestNativeInterstitialAd(ads::Callback onCloseCallBack = {});
    void RequestNativeInterstitialAd2(ads::Callback onShow, ads::Callback onClose);
    void RequestNativeInterstitialAd3(ads::Callback onClose);
    void RequestRewardVideoAd(ads::Callback onCompleteCallBack);
    void RequestWaterFallPatchAd(int param, ads::Callback onCloseCallBack = {});
    void ClosePatchAd(int param);
    void ShowBanner(int param);
    void CloseBanner(int param);
    void OnUpdateBannerPaused(bool pause, int param);
    void ShowFloatIcon();
    void CloseFloatIcon();
    void RequreFloatIcon();
    std::string getWaterFallSetting(int a, int b);
    void Jump(int type);
    void InitializeAds(const std::string& method, const std::string& adId, const std::string& openId, int param,
                       int limit);
    void ReportTalkingDataEvent(TDDataType type, const std::string& desc = "1:1");
    void ShowPrivacyDialog(int type);
    void ShowToast(const std::string& str);
    void Quit();

    // Host callbacks, each with the record as text.
    void onAdReady(const std::string& json);
    void onAdClose(const std::string& json);
    void onAdShow(const std::string& json);
    void onAdFailed(const std::string& json);
    void onAdClick(const std::string& json);
    void onAdComplete(const std::string& json);

    static const char* HostMethod(AdsType type);

    static void Reflect(engine::TypeBuilder<AdsMgr>& t);

  private:
    engine::Coroutine RequestCoolDown();
    void InitAds();
    void CallHost(const std::string& method, const engine::HostArguments& arguments = {});
    // The record's param, or nothing (logged) when the record is malformed.
    std::optional<int> RecordParam(const char* callback, const std::string& json) const;
    void PatchAdByName(int param) { RequestWaterFallPatchAd(param); }
    void InterstitialByName() { RequestNativeInterstitialAd(); }
};

}  // namespace game
