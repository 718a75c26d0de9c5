// The ad manager's focus rules in the menu: leaving the game from the free-coins page after
// pressing a link offer starts the link timer and pauses the sounds; coming back settles the
// reward and resumes them. Anywhere else, or with no offer pressed, only the sounds pause.
#include "bridges/ad_calls.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_host.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Prefs;
namespace keys = game::keys;

class FreeCoinsFocus : public ::testing::Test {
  protected:
    FreeCoinsFocus() {
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine::UrlOpener::ClearOpened();
        engine::Host::SetCurrent(&host_);
        for (const char* key : {keys::user, keys::Tutorial_lvl1, keys::user_first_time}) Prefs::SetInt(key, 1);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = KESTRUNE_CONTENT_DIR});
        engine_->scenes().LoadNow(game::names::kMenuSceneIndex);
        game::ads::EnsureBridge();
        Frames(2);
    }
    ~FreeCoinsFocus() override {
        engine_.reset();
        engine::Host::SetCurrent(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Away from the game for `seconds`, as a player visiting a link is.
    void Away(double seconds) {
        engine_->QueueFocus(false);
        Frames(1);
        pausedWhileAway_ = !MusicPlaying();
        Frames(static_cast<int>(seconds * 60));
        engine_->QueueFocus(true);
        Frames(2);
    }
    static bool MusicPlaying() {
        bool playing = false;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots())
            for (auto* source : root->GetComponentsInChildren<engine::AudioSource>())
                playing = playing || source->isPlaying();
        return playing;
    }
    game::MainMenu& menu() const { return *game::MainMenu::instance; }
    bool ResultShown() const { return menu().free_coins_result_panel->activeInHierarchy(); }

    engine::ScriptedHost host_;
    std::unique_ptr<engine::Engine> engine_;
    bool pausedWhileAway_ = false;
};

TEST_F(FreeCoinsFocus, ALinkOfferLeftLongEnoughPaysAndTheSoundsPauseMeanwhile) {
    ASSERT_TRUE(MusicPlaying());  // the menu music
    menu().free_coins_fun();
    menu().youtube_free_coins_fun();
    Away(6);
    EXPECT_EQ(Prefs::GetInt(keys::youtubeClicked), 1);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(menu().isyoutube);
    EXPECT_TRUE(pausedWhileAway_);
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(FreeCoinsFocus, NothingIsSettledWithoutAnOfferOrOffThePage) {
    menu().free_coins_fun();
    Away(6);  // on the page, no offer pressed
    EXPECT_FALSE(ResultShown());
    menu().youtube_free_coins_fun();
    menu().free_coins_panel->SetActive(false);
    Away(6);  // an offer pressed, but the page is gone
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(Prefs::GetInt(keys::youtubeClicked), 0);
    EXPECT_TRUE(menu().isyoutube);
}

TEST_F(FreeCoinsFocus, AShortVisitPaysNothing) {
    menu().free_coins_fun();
    menu().facebook_free_coins_fun();
    Away(4);
    EXPECT_EQ(Prefs::GetInt(keys::FacebookClicked), 0);
    EXPECT_FALSE(menu().isfacebook);
    EXPECT_TRUE(ResultShown());  // the "sorry" message
}

}  // namespace
