// The desktop host under the ad bridge: ads with nothing to show close at once, a rewarded video
// is a card that completes after its countdown, and the quit dialog, toast, share sheet and
// analytics forwarding are the game's own.
#include "bridges/ad_calls.h"
#include "bridges/ads_mgr.h"
#include "bridges/desktop_host_screens.h"
#include "bridges/scene_ads.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/desktop_host.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/statics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::AdsMgr;
using game::DesktopHostScreens;

// Runs the bridge against the real desktop host instead of a script. A request goes from the
// bridge to `host_`, the host's reply goes through the sink into the engine's message queue, and a
// later frame delivers it to the bridge. The host's dialogs and cards are a component on the
// bridge's own object.
class DesktopHostRun : public ::testing::Test {
  protected:
    DesktopHostRun() {
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine::Host::SetCurrent(&host_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = KESTRUNE_CONTENT_DIR});
        // Input state is reached through a global accessor, so a key left down by an earlier test
        // is cleared here before the input module starts.
        engine::InputSystem::Current().Reset();
        engine_->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
        // Replies are queued, not delivered on the spot, so a callback does not run inside the
        // request that caused it. The sink is in place before the bridge starts, so no early reply
        // is lost.
        host_.SetReplySink([this](const std::string& callback, const std::string& record) {
            engine_->QueueMessage("SDKManager", callback, record);
        });
        game::ads::EnsureBridge();
        Frames(1);
    }
    ~DesktopHostRun() override {
        // Same order as the setup in reverse: the engine ends while its host is still current,
        // then the pointer is dropped before `host_` is destroyed.
        engine_.reset();
        engine::Host::SetCurrent(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    AdsMgr& bridge() const { return *AdsMgr::ins; }
    DesktopHostScreens& screens() const { return *bridge().gameObject()->GetComponent<DesktopHostScreens>(); }

    engine::DesktopHost host_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(DesktopHostRun, TheChannelIsTheDesktopsAndAdsWithNothingToShowCloseAtOnce) {
    EXPECT_EQ(bridge().channel, "desktop");
    int closed = 0;
    bridge().RequestNativeInterstitialAd([&] { ++closed; });
    bridge().RequestWaterFallPatchAd(bridge().m_PatchAdParam1, [&] { closed += 10; });
    EXPECT_EQ(closed, 0);  // the host answers between frames
    Frames(1);
    // 1 + 10: both requests were answered and each close reached its own callback. The two further
    // frames show that neither close is repeated.
    EXPECT_EQ(closed, 11);
    Frames(2);
    EXPECT_EQ(closed, 11);
}

TEST_F(DesktopHostRun, ARewardedVideoIsACardThatCompletesAfterItsCountdown) {
    int paid = 0;
    bridge().RequestRewardVideoAd([&] { ++paid; });
    Frames(1);
    EXPECT_TRUE(screens().reward_card->activeSelf());
    EXPECT_EQ(screens().reward_countdown->text, "3");
    // With the frame before, 175 frames or about 2.92 s have passed. The label shows the remaining
    // time rounded up, so the last fraction of a second still reads 1. Twelve more frames make
    // about 3.12 s and end the countdown.
    Seconds(2.9);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(screens().reward_countdown->text, "1");
    Seconds(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(screens().reward_card->activeSelf());
    EXPECT_TRUE(bridge().isRequestAble);
    // Longer than a whole countdown, so a card that started over or completed twice would show in
    // `paid`.
    Seconds(4);
    EXPECT_EQ(paid, 1);
}

TEST_F(DesktopHostRun, AFailedVideosToastShowsForAWhile) {
    // The failure is queued by hand with no request before it. The toast depends on the record's
    // id, 101, and not on a waiting callback.
    engine_->QueueMessage("SDKManager", "onAdFailed", R"({"type":"failed","param":"101","msg":""})");
    Frames(1);
    EXPECT_TRUE(screens().toast->activeSelf());
    EXPECT_EQ(screens().toast_text->text, "暂无广告资源");
    Seconds(2.1);
    EXPECT_FALSE(screens().toast->activeSelf());
}

TEST_F(DesktopHostRun, QuittingAsksFirstAndASecondAskMeansYes) {
    bridge().Quit();
    EXPECT_TRUE(screens().quit_confirm->activeSelf());
    // Answering no also forgets the first ask. Otherwise the next one would count as the second
    // and quit.
    screens().QuitNo();
    EXPECT_FALSE(screens().quit_confirm->activeSelf());
    EXPECT_FALSE(engine_->quitRequested());
    // The back key asks too, where the build lets it.
    bridge().isUpdateToQuit = true;
    auto& input = engine::InputSystem::Current();
    const int source = engine::InputSystem::NewSource();
    // The key is down for one frame and up for the next, which makes a single press. A press
    // counted twice would be the second ask and would already quit.
    input.SetVirtualKey(engine::KeyCode::Escape, source, true);
    Frames(1);
    input.SetVirtualKey(engine::KeyCode::Escape, source, false);
    Frames(1);
    EXPECT_TRUE(screens().quit_confirm->activeSelf());
    // The dialog opened by the back key is still up, so an ask from code confirms it: both ways of
    // asking share one state.
    bridge().Quit();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(DesktopHostRun, TheShareSheetCopiesTheTextAndEventsLandInTheAnalytics) {
    auto& share = *engine::GameObject::Create("Share")->AddComponent<game::ShareApp>();
    share.shareText();
    EXPECT_EQ(engine::Clipboard::lastText(), share.subject + "\n" + share.body);
    EXPECT_TRUE(screens().toast->activeSelf());
    // The table maps an event type to the name that is logged. Type 3 has an entry and type 4 has
    // none, so two reports leave one event.
    bridge().tdDataItems = {{AdsMgr::TDDataType{3}, "evt_reward"}};
    bridge().ReportTalkingDataEvent(AdsMgr::TDDataType{3});
    bridge().ReportTalkingDataEvent(AdsMgr::TDDataType{4});  // no item of that type
    // Fatal on purpose, because the next line indexes the list.
    ASSERT_EQ(engine::AnalyticsLog::Current().Events().size(), 1u);
    EXPECT_EQ(engine::AnalyticsLog::Current().Events()[0].name, "evt_reward");
    bridge().ShowPrivacyDialog(0);
    EXPECT_TRUE(screens().privacy_dialog->activeSelf());
    EXPECT_NE(screens().privacy_text->text.find("不联网"), std::string::npos);
}

}  // namespace
