// The ad bridge against a scripted host: what it asks the host for, which callbacks the host's
// records run, the rewarded-video gate, a demo build, and the ad manager's reward pop-up.
#include "bridges/ad_callback.h"
#include "bridges/ad_calls.h"
#include "bridges/ads_manager.h"
#include "bridges/ads_mgr.h"
#include "bridges/scene_ads.h"
#include "core/stored_keys.h"
#include "engine/platform/analytics.h"
#include "engine/platform/host_record.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_host.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::HostCall;
using game::AdsMgr;

// Everything these tests touch besides the engine is process-wide: preferences, analytics log,
// static fields and the current host. The constructor therefore resets or sets all four before the
// engine exists, and a test begins without values left by the one before. Requests travel from the
// bridge into `host_`, which records them; answers travel back through the engine's message queue.
class AdsBridge : public ::testing::Test {
  protected:
    AdsBridge() {
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine::Host::SetCurrent(&host_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = KESTRUNE_CONTENT_DIR});
    }
    ~AdsBridge() override {
        // The engine goes down while the host is still current, so teardown code that reaches for
        // the host finds a live one. The pointer is cleared before `host_` itself dies, since
        // nothing else would stop it dangling.
        engine_.reset();
        engine::Host::SetCurrent(nullptr);
    }

    // The bridge's object as the first scene makes it; `demo` marks a demo build before it starts.
    AdsMgr& Start(bool demo = false) {
        game::ads::EnsureBridge();
        AdsMgr& bridge = *AdsMgr::ins;
        bridge.isDemoAPK = demo;
        // The bridge asks for its channel by the end of this frame, so both the demo flag and a
        // scripted `getChannel` answer have to be in place before it runs.
        Frames(1);
        return bridge;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Counts 60 frames to the second. The added half rounds to the nearest frame, because a
    // product such as 5.1 * 60 can land just under 306 and would otherwise be cut to 305.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The host answers, as it would between frames.
    void Answer(const char* callback, int param, const char* type = "t") {
        // The target is the bridge object's name, so an answer reaches nobody if that object is
        // called anything else. Queuing alone runs no callback; delivery happens in the frame that
        // follows.
        engine_->QueueMessage("SDKManager", callback, engine::WriteHostRecord(type, param, ""));
        Frames(1);
    }
    // Compares the method name and ignores the arguments, so calls for different ad ids count
    // together.
    int CallsOf(const std::string& method) const {
        int n = 0;
        for (const HostCall& c : host_.calls()) n += c.method == method;
        return n;
    }

    // Declared before `engine_` so that it is destroyed after it.
    engine::ScriptedHost host_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AdsBridge, StartsOnceAcrossCopiesAndNamesItsObjectForTheHost) {
    AdsMgr& bridge = Start();
    EXPECT_EQ(bridge.gameObject()->name(), "SDKManager");
    EXPECT_FALSE(bridge.isEditor);
    // With no scripted channel the start makes this one query and no initialisation call. Later
    // tests that compare the whole call list rely on it being the first entry.
    EXPECT_EQ(host_.calls(), (std::vector<HostCall>{{"getChannel", {}}}));
    // A second copy (the first scene loaded again) goes away; the first stays the bridge.
    engine::GameObject* copy = engine::Instantiate(engine::PrefabRef("sdk_manager"));
    // The copy needs a frame to notice that a bridge exists and to be removed. Both statics,
    // `AdsMgr::ins` and the ad manager's instance, must still lead to the first object afterwards.
    Frames(1);
    EXPECT_EQ(AdsMgr::ins.Get(), &bridge);
    EXPECT_FALSE(engine::Ref<engine::GameObject>(copy));
    EXPECT_EQ(game::_ads_manager::Instance(), bridge.gameObject()->GetComponent<game::_ads_manager>());
}

TEST_F(AdsBridge, InitialisesAdsOnlyOnTheOneChannel) {
    host_.SetAnswer("getChannel", "xiaomi");
    Start();
    // Long enough for the two show calls at the end of the list as well as the initialisations.
    // The whole vector is compared, so order, arguments and the absence of further calls are all
    // checked. The third argument of an initialisation is the ad id that later requests and
    // answers carry, such as 101 for the rewarded video.
    Seconds(5.1);
    const std::vector<HostCall> expected = {
        {"getChannel", {}},
        {"initWaterFallBannerAd", {"Banner1", "", 1200, -1}},
        {"initWaterFallPatchAd", {"Patch1", "", 10001, -1}},
        {"initWaterFallRewardAd", {"RewardVideo1", "", 101, -1}},
        {"initWaterFallFloatIconAd", {"Float", "", 1400, -1}},
        {"initWaterFallInterstitialAd", {"Insert1", "", 16, -1}},
        {"showWaterFallFloatIconAd", {1400}},
        {"showWaterFallBannerAd", {1200}},
    };
    EXPECT_EQ(host_.calls(), expected);
}

TEST_F(AdsBridge, OnAnotherChannelRequestsStillGoOutButNothingIsInitialised) {
    host_.SetAnswer("getChannel", "desktop");
    AdsMgr& bridge = Start();
    // Six seconds outlasts the 5.1 in which the other channel's test sees its initialisations and
    // shows, so a list without them means they were not made, not that they were still to come.
    Seconds(6);
    bridge.RequestNativeInterstitialAd();
    bridge.RequestWaterFallPatchAd(bridge.m_PatchAdParam1);
    // An empty callback is accepted, and the request goes out all the same.
    bridge.RequestRewardVideoAd({});
    const std::vector<HostCall> expected = {{"getChannel", {}},
                                            {"showWaterFallInterstitialAd", {16}},
                                            {"showWaterFallPatchAd", {10001}},
                                            {"showWaterFallRewardAd", {101}}};
    EXPECT_EQ(host_.calls(), expected);
}

TEST_F(AdsBridge, ARewardedVideoPaysOnCompletionAndItsGateReopens) {
    AdsMgr& bridge = Start();
    int paid = 0;
    // Sending this request closes the gate. The callbacks in this test add different amounts, so
    // the total tells which of them ran.
    bridge.RequestRewardVideoAd([&] { ++paid; });
    bridge.RequestRewardVideoAd([&] { paid += 100; });  // within 10 s, no completion: ignored
    EXPECT_EQ(CallsOf("showWaterFallRewardAd"), 1);
    Answer("onAdComplete", 16);  // another ad's completion pays nothing
    EXPECT_EQ(paid, 0);
    Answer("onAdComplete", 101);
    // Exactly 1 means the ignored request neither replaced the waiting callback nor joined it;
    // either would have added 100.
    EXPECT_EQ(paid, 1);
    // Completion reopens the gate at once, before the cool-down ends.
    EXPECT_TRUE(bridge.isRequestAble);
    bridge.RequestRewardVideoAd([&] { paid += 10; });
    EXPECT_EQ(CallsOf("showWaterFallRewardAd"), 2);
    Answer("onAdComplete", 101);
    // 1 + 10. A first callback still registered after its completion would have made this 12.
    EXPECT_EQ(paid, 11);
}

TEST_F(AdsBridge, AFailedRewardedVideoShowsTheToastPaysNothingAndTheCoolDownReopensTheGate) {
    AdsMgr& bridge = Start();
    int paid = 0;
    bridge.RequestRewardVideoAd([&] { ++paid; });
    // Unlike a completion, a failure leaves the gate shut, and the cool-down that began with the
    // request has to run out.
    Answer("onAdFailed", 101);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(host_.calls().back(), (HostCall{"showToast", {"暂无广告资源"}}));
    // 570 frames on top of the one spent in `Answer` make about 9.52 s, just inside the ten-second
    // cool-down. The 36 frames of the next wait bring it to about 10.1 s, just past it.
    Seconds(9.5);
    EXPECT_FALSE(bridge.isRequestAble);
    bridge.RequestRewardVideoAd([&] { ++paid; });
    EXPECT_EQ(CallsOf("showWaterFallRewardAd"), 1);
    Seconds(0.6);
    EXPECT_TRUE(bridge.isRequestAble);
    EXPECT_FALSE(bridge.isRunning);
    bridge.RequestRewardVideoAd([&] { ++paid; });
    EXPECT_EQ(CallsOf("showWaterFallRewardAd"), 2);
}

TEST_F(AdsBridge, AnInterstitialsCloseRunsOnceAndItsFailureRunsTheSameCallback) {
    AdsMgr& bridge = Start();
    int closed = 0;
    bridge.RequestNativeInterstitialAd([&] { ++closed; });
    Answer("onAdClose", 16);
    Answer("onAdClose", 16);
    // The first close used the callback up, so the second found nothing to run.
    EXPECT_EQ(closed, 1);
    bridge.RequestNativeInterstitialAd([&] { closed += 10; });
    Answer("onAdFailed", 16);
    Answer("onAdFailed", 16);  // failure callbacks stay registered
    // 1 + 10 + 10: both failures ran the second callback, which was handed over as a close
    // callback.
    EXPECT_EQ(closed, 21);
    EXPECT_EQ(CallsOf("showToast"), 0);  // the toast is the rewarded video's alone
}

TEST_F(AdsBridge, MalformedRecordsAreDroppedAndPayNothing) {
    AdsMgr& bridge = Start();
    int paid = 0;
    bridge.RequestRewardVideoAd([&] { ++paid; });
    // A rewarded video is waiting, so a record wrongly accepted as id 101 would pay. 4294967397 is
    // 2^32 + 101 and would become 101 if cut to 32 bits. The last record has a valid id and is
    // refused for its two-megabyte message. All five are queued before one frame, so a bad record
    // must not stop the queue either.
    for (const std::string& record :
         {std::string("not json"), std::string(R"({"type":"complete","msg":""})"),
          std::string(R"({"type":"complete","param":"101.0","msg":""})"),
          std::string(R"({"type":"complete","param":"4294967397","msg":""})"),
          R"({"type":"complete","param":"101","msg":")" + std::string(2 * 1024 * 1024, 'x') + "\"}"})
        engine_->QueueMessage("SDKManager", "onAdComplete", record);
    Frames(1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(engine_->failure());
}

TEST_F(AdsBridge, ACallbackBoundToAComponentDoesNothingOnceItIsGone) {
    AdsMgr& bridge = Start();
    engine::GameObject* receiver = engine::GameObject::Create("Share");
    auto* share = receiver->AddComponent<game::ShareApp>();
    // The method is bound by name to this component. The same callback object serves both
    // requests, so the two halves of the test differ in nothing but whether the receiver still
    // exists.
    const game::ads::Callback callback = game::ads::Bind(*share, "shareText");
    bridge.RequestRewardVideoAd(callback);
    Answer("onAdComplete", 101);
    EXPECT_EQ(CallsOf("shareText"), 1);
    bridge.RequestRewardVideoAd(callback);
    engine::Destroy(receiver);
    // Lets the destruction take effect before the answer comes. The second request did go out,
    // because the first completion had reopened the gate, so a callback is waiting when its
    // receiver disappears.
    Frames(1);
    Answer("onAdComplete", 101);
    EXPECT_EQ(CallsOf("shareText"), 1);
    EXPECT_FALSE(engine_->failure());
}

TEST_F(AdsBridge, ADemoBuildGrantsAtOnceAsksTheHostNothingAndQuitsWithoutADialog) {
    AdsMgr& bridge = Start(/*demo=*/true);
    int paid = 0;
    bridge.RequestRewardVideoAd([&] { paid += 5000; });
    bridge.RequestRewardVideoAd([&] { paid += 5000; });  // no gate in a demo build
    int closed = 0;
    bridge.RequestNativeInterstitialAd([&] { ++closed; });
    // No frame has run since the requests: in a demo build the callbacks run inside the request
    // itself, 5000 twice.
    EXPECT_EQ(paid, 10000);
    EXPECT_EQ(closed, 1);
    // Not even the channel query that a normal start makes.
    EXPECT_TRUE(host_.calls().empty());
    EXPECT_FALSE(engine_->quitRequested());
    bridge.Quit();
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_TRUE(host_.calls().empty());
}

TEST_F(AdsBridge, QuitAsksTheHostForItsDialog) {
    AdsMgr& bridge = Start();
    bridge.Quit();
    EXPECT_EQ(host_.calls().back(), (HostCall{"onQuitGame", {}}));
    EXPECT_FALSE(engine_->quitRequested());
    // While this flag is set the decision is left to the host, and the engine is not told to quit.
    // Cleared, the same call ends the game directly.
    bridge.isQuitByPlatform = false;
    bridge.Quit();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(AdsBridge, TheRewardPopUpPaysItsKindOnce) {
    // The ad manager sits on the bridge's object, so this also provides the instance used below.
    Start();
    game::_ads_manager& manager = *game::_ads_manager::Instance();
    engine::Prefs::SetInt(game::keys::coins, 20);
    // Any speed other than 1 would do; it lets the later check show that collecting the reward
    // puts normal speed back.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(game::ads::ShowRewardedPanel(1));
    EXPECT_TRUE(manager.rewarded_panel->activeSelf());
    manager.GetReward();
    manager.GetReward();  // the pop-up is gone: nothing more
    // 20 + 1000 for kind 1. A second payment would have given 2020.
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::coins), 1020);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(manager.rewarded_panel->activeSelf());
    // `activeSelf` reads the child's own flag, so a hidden parent cannot make this pass.
    EXPECT_FALSE(manager.rewarded_panel->transform()->GetChild(1)->gameObject()->activeSelf());
    int skipped = 0;
    // Kind 3 pays by running the callback passed in and leaves the coins alone.
    game::ads::ShowRewardedPanel(3, [&] { ++skipped; });
    manager.GetReward();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::coins), 1020);
    game::ads::ShowRewardedPanel(7);  // an unknown kind pays nothing
    manager.GetReward();
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::coins), 1020);
}

}  // namespace
