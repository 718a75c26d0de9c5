// The pause controller over a small gameplay scene (pause_scene.json): the touch controls coming
// on, when the pause key acts, what pausing and resuming change, leaving the scene, the rating
// stars, and the outcome controller's own back key.
#include "../mission_records.h"
#include "core/stored_keys.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/target_indicator.h"
#include "mission/game_stat.h"
#include "mission/mission_briefing_script.h"
#include "shooting/pause/pause_game.h"
#include "shooting/rifle/gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using engine::Prefs;
namespace keys = game::keys;

namespace {

// A test starts the scene with StartMission or StartPlaying, as often as it likes; each start
// replaces the engine and clears the static fields, while stored preferences carry over until
// overwritten. The accessors pause(), stat() and briefing() follow static instances of the loaded
// scene, so they need a start first, and references taken from them should not be kept across a
// new start or a scene change.
class PauseTest : public ::testing::Test {
  protected:
    PauseTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pause-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        game_tests::LinkMissionRecords(pattern);
        content = pattern;
        // Position in this list is the scene index: StartMission loads entry 3, and the menu is a
        // separate scene so that leaving the mission can be told from reloading it.
        Write("scenes/build_list.json", R"({"scenes": [{"name": "Start", "file": "start.json"},
            {"name": "Splash", "file": "splash.json"}, {"name": "Menu Scene", "file": "menu.json"},
            {"name": "MyLevels", "file": "my_levels.json"}]})");
        Write("scenes/start.json", R"({"name": "Start", "objects": []})");
        Write("scenes/splash.json", R"({"name": "Splash", "objects": []})");
        Write("scenes/menu.json", R"({"name": "Menu Scene", "objects": []})");
        std::ifstream in((std::filesystem::path(KESTRUNE_TESTS_DIR) / "game/pause") / "pause_scene.json");
        std::stringstream text;
        text << in.rdbuf();
        // A scene file that cannot be opened reads as empty text. Stopping here points at the
        // cause, instead of letting each later lookup fail.
        if (text.str().empty()) std::abort();
        Write("scenes/my_levels.json", text.str());
        // Done once per test and not per mission, so a key stored for one case is still there in
        // the next unless that case writes it again.
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
    }
    ~PauseTest() override {
        // Ends the engine before its files are deleted, and uses the non-throwing delete because
        // this is a destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative) << text;
    }

    // Stores the keys, loads the gameplay scene and runs its first frame.
    void StartMission(int levelNum, const std::map<std::string, int>& ints = {},
                      float sound = 1.0f) {
        Prefs::SetInt(keys::level_num, levelNum);
        Prefs::SetInt(keys::level_num1, levelNum);
        Prefs::SetFloat(keys::sound, sound);
        // Written last, so an entry here wins over the level number stored just above. All of this
        // has to happen before the scene loads, so that its start-up code finds the values.
        for (const auto& [key, value] : ints) Prefs::SetInt(key, value);
        // Destroyed ahead of the static reset, so that the old scene's teardown cannot touch the
        // cleared fields.
        engine.reset();
        engine::StaticFields::Instance().ResetAll();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
        engine::InputSystem::Current().Reset();
        engine->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
        engine->scenes().LoadNow(3);
        // One frame has therefore already passed when a test begins counting time.
        engine->RunFrame();
        // A new input source for this mission, under which the tests press and release keys and
        // buttons.
        source = engine::InputSystem::NewSource();
    }
    // A returning player past the briefing, with the touch controls on.
    void StartPlaying(int levelNum = 4, const std::map<std::string, int>& ints = {},
                      float sound = 1.0f) {
        // The default comes first and the caller's values overwrite it, so passing user 0 still
        // gives a new player.
        std::map<std::string, int> all = {{keys::user, 1}};
        for (const auto& [key, value] : ints) all[key] = value;
        StartMission(levelNum, all, sound);
        briefing().briefing_bool = false;
        // Just past the one-second delay after which the touch controls and the action camera come
        // on.
        Seconds(1.1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Frames are 1/60 s long. Rounding matters because a product such as 1.1 * 60 need not be
    // exactly 66, and cutting off the fraction could lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // One press of the touch-controls button "Pause" (or of the back key).
    void PressPause(bool backKey = false) {
        // Down for one frame and up for one frame. The released frame makes a second call count as
        // a new press and not as one long hold, which the resume check depends on.
        auto& input = engine::InputSystem::Current();
        if (backKey)
            input.SetVirtualKey(engine::KeyCode::Escape, source, true);
        else
            input.SetVirtualButton("Pause", source, true);
        Frames(1);
        if (backKey)
            input.SetVirtualKey(engine::KeyCode::Escape, source, false);
        else
            input.SetVirtualButton("Pause", source, false);
        Frames(1);
    }

    game::pause_game& pause() const { return *game::pause_game::instance; }
    game::GameStat& stat() const { return *game::GameStat::instance; }
    game::mission_briefing_script& briefing() const {
        return *game::mission_briefing_script::instance;
    }
    // The object at a path from a root, active or not.
    static engine::GameObject& Find(const std::string& path) {
        // Walks the path one name at a time, the first part among the scene's roots and the others
        // among the children of the node reached so far. Inactive objects are found too. If
        // siblings share a name, the last one wins, as the loops do not stop at a match. The path
        // needs at least one part.
        std::stringstream parts(path);
        std::string part;
        engine::Transform* node = nullptr;
        while (std::getline(parts, part, '/')) {
            engine::Transform* next = nullptr;
            if (!node) {
                for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots())
                    if (root->name() == part) next = root->transform();
            } else {
                for (engine::Transform* child : node->children())
                    if (child->gameObject()->name() == part) next = child;
            }
            // Throws instead of returning null, because the result is a reference.
            if (!next) throw std::runtime_error("no object " + path);
            node = next;
        }
        return *node->gameObject();
    }
    static bool Shown(const std::string& path) { return Find(path).activeSelf(); }
    bool TouchEnabled() const { return pause().touch->enabled(); }
    static engine::TargetIndicatorOverlay& Overlay() {
        return *Find("Panels/Indicators").GetComponent<engine::TargetIndicatorOverlay>();
    }
    // An index other than 0 gives Rifle 1; the scene has just these two.
    static game::Gun& Rifle(int i) {
        return *Find(i == 0 ? "Rifle 0" : "Rifle 1").GetComponent<game::Gun>();
    }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    int source = 0;
};

TEST_F(PauseTest, TouchControlsAndActionCameraComeOnOneSecondAfterTheStart) {
    StartMission(4, {{keys::user, 1}, {keys::coins, 1234}});
    EXPECT_EQ(game::pause_game::instance.Get(), &pause());
    EXPECT_FALSE(pause().pause_bool);
    for (const char* hidden : {"Action Camera", "Panels/TopBar", "Panels/PauseMenu"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    ASSERT_NE(pause().touch.Get(), nullptr) << "the canvas is taken from touch_canvas";
    EXPECT_TRUE(Shown("Panels/AmmoText"));

    // With the frame run by StartMission this makes 55 frames, about 0.92 s. The 12 frames of the
    // next step bring it to 67, about 1.12 s, so the two checks lie on either side of one second.
    Seconds(0.9);
    EXPECT_FALSE(TouchEnabled());
    EXPECT_FALSE(Shown("Action Camera"));
    Seconds(0.2);
    EXPECT_TRUE(TouchEnabled());
    EXPECT_TRUE(Shown("Action Camera"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Find("Panels/TopBar/CoinsText").GetComponent<engine::Text>()->text, "1234");
}

TEST_F(PauseTest, PauseKeyActsOnlyForAReturningPlayerInPlay) {
    struct Case {
        const char* what;
        int user;
        bool briefingOpen, gunActive, checkPauseFlag;
        const char* resultPanel;  // shown before the key, or null
        bool backKey, pauses;
    };
    // The first two rows pause, one per key. Each row after them breaks a single condition of the
    // row with the same key, so a failure names the condition that was ignored.
    const std::vector<Case> cases = {
        {"returning player, pause button", 1, false, true, true, nullptr, false, true},
        {"returning player, back key", 1, false, true, true, nullptr, true, true},
        {"new player, pause button", 0, false, true, true, nullptr, false, false},
        {"new player, back key", 0, false, true, true, nullptr, true, false},
        {"briefing still open", 1, true, true, true, nullptr, false, false},
        {"after a decisive hit", 1, false, false, true, nullptr, false, false},
        {"outcome declared", 1, false, true, false, nullptr, false, false},
        {"fail panel shown", 1, false, true, true, "Panels/FailPanel", false, false},
        {"complete panel shown", 1, false, true, true, "Panels/CompletePanel", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlaying(4, {{keys::user, c.user}});
        // These conditions are set after StartPlaying, which loads a new scene and closes the
        // briefing itself; set earlier, they would be lost.
        briefing().briefing_bool = c.briefingOpen;
        game::Gun::Active = c.gunActive;
        stat().CheckPauseFlag = c.checkPauseFlag;
        if (c.resultPanel) Find(c.resultPanel).SetActive(true);
        PressPause(c.backKey);
        EXPECT_EQ(pause().PauseFlag, c.pauses);
        EXPECT_EQ(pause().pause_bool, c.pauses);
        EXPECT_EQ(Shown("Panels/PauseMenu"), c.pauses);
        if (c.pauses) {
            // Just PauseFlag and the menu are checked after resuming, since pause_bool stays set
            // until the scene is loaded again.
            PressPause(c.backKey);
            EXPECT_FALSE(pause().PauseFlag) << "the same key resumes";
            EXPECT_FALSE(Shown("Panels/PauseMenu"));
        }
    }
}

TEST_F(PauseTest, PauseStopsControlsButNotTimeAndResumeRestoresThem) {
    // The stored sound setting decides whether the volume is touched. At 1.0 the volume goes from
    // 0.8 to 0 on pause and to 1 on resume; at 0.6 it stays at 0.8 throughout.
    for (const float sound : {1.0f, 0.6f}) {
        SCOPED_TRACE(sound);
        StartPlaying(4, {{keys::gun, 1}}, sound);
        // Neither 0 nor 1, so a volume left alone can be told from one that was muted or restored.
        engine::AudioListener::volume = 0.8f;
        // The stored gun index is 1, which makes this the rifle whose zoom pausing must cancel.
        Rifle(1).Zooming = true;
        Overlay().StartTracking();
        // Half speed serves as a marker: pausing must keep it, whereas resuming sets full speed
        // and does not bring the old value back.
        engine::Time::SetTimeScale(0.5f);

        pause().pause();
        EXPECT_TRUE(pause().PauseFlag);
        EXPECT_TRUE(Shown("Panels/TopBar"));
        EXPECT_TRUE(Shown("Panels/PauseMenu"));
        EXPECT_FALSE(Shown("Action Camera"));
        EXPECT_FALSE(Rifle(1).Zooming) << "the equipped rifle's zoom is cancelled";
        EXPECT_FALSE(TouchEnabled());
        EXPECT_FALSE(Overlay().tracking());
        EXPECT_EQ(engine::AudioListener::volume, sound == 1.0f ? 0.0f : 0.8f);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "pausing leaves time running";

        pause().resume_game();
        EXPECT_FALSE(pause().PauseFlag);
        EXPECT_TRUE(pause().pause_bool) << "remembers the pause for the rest of the scene load";
        EXPECT_FALSE(Shown("Panels/TopBar"));
        EXPECT_FALSE(Shown("Panels/PauseMenu"));
        EXPECT_TRUE(Shown("Action Camera"));
        EXPECT_TRUE(TouchEnabled());
        EXPECT_TRUE(Overlay().tracking());
        EXPECT_EQ(engine::AudioListener::volume, sound == 1.0f ? 1.0f : 0.8f);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// Pins the order of steps inside pause(): the flag, the top bar and the action camera are handled
// before the rifle is looked up, the menu and the touch controls after it. Moving the lookup
// changes what this test sees.
TEST_F(PauseTest, PauseWithNoRifleAtTheStoredIndexStillPauses) {
    StartPlaying(4, {{keys::gun, 5}});  // the scene holds rifles 0 and 1 only
    pause().pause();
    EXPECT_TRUE(pause().PauseFlag);
    EXPECT_TRUE(Shown("Panels/TopBar"));
    EXPECT_FALSE(Shown("Action Camera"));
    EXPECT_FALSE(Shown("Panels/PauseMenu")) << "the rest of the step is skipped";
    EXPECT_TRUE(TouchEnabled());
}

TEST_F(PauseTest, RestartCountsTheTryRefillsAmmoAndReloadsTheMission) {
    // The try counter should go from 2 to 3, and the pack, down to 1 round, should be refilled to
    // the stored ammo value of 7.
    StartPlaying(4, {{keys::try_counter, 2}, {keys::ammo, 7}, {keys::ammo_pack, 1}});
    engine::Time::SetTimeScale(0.5f);
    pause().restart_level();
    EXPECT_EQ(Prefs::GetInt(keys::try_counter), 3);
    EXPECT_EQ(Prefs::GetInt(keys::ammo_pack), 7);
    // The panel states are read before further frames run, because the reload replaces these
    // objects.
    EXPECT_FALSE(Find("Panels/OutOfAmmo").GetComponent<engine::Text>()->enabled());
    EXPECT_TRUE(Shown("Panels/LoadingPanel"));
    EXPECT_FALSE(Shown("Panels/AmmoText"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    Frames(2);
    EXPECT_EQ(SceneName(), "MyLevels");
    EXPECT_FALSE(pause().PauseFlag) << "a fresh scene load";
}

TEST_F(PauseTest, RestartOfTheTutorialCoachesItsFirstStepAgain) {
    struct Case {
        int user, level;
        int after;
    };
    // The stored step is cleared for a new player in mission 0 and for no other row. The second
    // and third rows each meet one half of that condition and keep the 1.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 0, 1}, {0, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << " mission " << c.level);
        // StartMission is used here because StartPlaying would also close the briefing and wait
        // out the delay, which restarting does not need.
        StartMission(c.level, {{keys::user, c.user}, {keys::Tutorial_lvl1, 1}});
        pause().restart_level();
        EXPECT_EQ(Prefs::GetInt(keys::Tutorial_lvl1), c.after);
    }
}

// In mission 36 with the complete panel open, restart and home do not leave at once. The pop-up
// comes first, a flag remembers which button was pressed, and closing the pop-up carries out that
// choice.
TEST_F(PauseTest, LeavingFromTheCompletePanelOfTheLastMissionShowsThePromotion) {
    StartPlaying(36);
    Find("Panels/CompletePanel").SetActive(true);
    pause().restart_level();
    Frames(2);
    EXPECT_TRUE(Shown("Panels/Promo"));
    EXPECT_TRUE(briefing().restart_promo_pressed);
    // The counter was never stored in this test, so it starts from 0 and the restart counts as the
    // first try.
    EXPECT_EQ(Prefs::GetInt(keys::try_counter), 1);
    briefing().promo_init_fun_hide();  // closing the pop-up
    Frames(2);
    EXPECT_EQ(SceneName(), "MyLevels");
    EXPECT_FALSE(Shown("Panels/Promo")) << "reloaded";

    // The same route through the other button, from a new scene load so that the first flag and
    // pop-up are gone.
    StartPlaying(36);
    Find("Panels/CompletePanel").SetActive(true);
    pause().load_home();
    Frames(2);
    // Still the mission after two frames, which are enough for a scene change elsewhere in these
    // tests: leaving waits for the pop-up.
    EXPECT_EQ(SceneName(), "MyLevels");
    EXPECT_TRUE(briefing().home_promo_pressed);
    briefing().promo_init_fun_hide();
    Frames(2);
    EXPECT_EQ(SceneName(), "Menu Scene");
}

TEST_F(PauseTest, HomeLevelsAndNextLeaveForTheMenu) {
    struct Case {
        const char* what;
        // A pointer to the button's handler, so that one loop can run the same checks over the
        // different ways out.
        void (game::pause_game::*action)();
        bool completePanel;
        int dummyStats;
    };
    const std::vector<Case> cases = {
        {"home from the pause panel", &game::pause_game::load_home, false, 0},
        {"home from the complete panel", &game::pause_game::load_home, true, 0},
        {"levels", &game::pause_game::load_levels, false, 1},
        {"next", &game::pause_game::next, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Not the last mission, so the complete panel leads straight to the menu without the
        // pop-up.
        StartPlaying(10);
        if (c.completePanel) Find("Panels/CompletePanel").SetActive(true);
        engine::Time::SetTimeScale(0.25f);
        (pause().*c.action)();
        // Read right after the call and before the menu loads, so it is the handler itself that
        // must restore normal speed.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(game::GameStat::DummyStats, c.dummyStats);
        Frames(2);
        EXPECT_EQ(SceneName(), "Menu Scene");
    }
}

TEST_F(PauseTest, RatingStarsChooseBetweenFeedbackAndStoreRating) {
    struct Case {
        int count;
        bool rating;
    };
    // Counts 3 and 4 lie on either side of the switch from feedback to store rating; 1 and 5 are
    // the ends of the range.
    for (const Case& c : std::vector<Case>{{1, false}, {3, false}, {4, true}, {5, true}}) {
        SCOPED_TRACE(c.count);
        StartPlaying();
        Find("Panels/RateUs").SetActive(true);
        pause().rate_us_count(5);  // lights them all first: fewer stars must put some out
        pause().rate_us_count(c.count);
        // The array counts from 0, so a count of 3 lights entries 0, 1 and 2, which are the
        // objects named Star 1 to Star 3.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(pause().white_stars[k]->activeSelf(), k < c.count) << "star " << k;
        EXPECT_EQ(pause().rate_us_txt->text, c.rating
                                                 ? " Awesome! Please rate our game on Play Store"
                                                 : " Please give us feedback to help us improve");
        EXPECT_EQ(Shown("Panels/RateUs/Later"), c.rating);
        EXPECT_EQ(Shown("Panels/RateUs/Rate"), c.rating);
        EXPECT_EQ(Shown("Panels/RateUs/Yes"), !c.rating);
        EXPECT_EQ(Shown("Panels/RateUs/No"), !c.rating);
        EXPECT_EQ(Shown("Panels/RateUs/Good"), c.rating);
        EXPECT_EQ(Shown("Panels/RateUs/Bad"), !c.rating);
    }
    // Values just outside 1 to 5 must be ignored. Three stars are lit first, so a wrong reaction
    // would show as Star 3 going out or Star 4 coming on.
    for (int outside : {0, 6}) {
        pause().rate_us_count(3);
        pause().rate_us_count(outside);
        EXPECT_TRUE(Shown("Panels/RateUs/Star 3")) << "count " << outside << " changes nothing";
        EXPECT_FALSE(Shown("Panels/RateUs/Star 4"));
    }
    pause().Rate();
    EXPECT_FALSE(Shown("Panels/RateUs"));
    // Opened again because Rate has just closed it; otherwise the second check would pass without
    // close_rate_us_panel doing anything.
    Find("Panels/RateUs").SetActive(true);
    pause().close_rate_us_panel();
    EXPECT_FALSE(Shown("Panels/RateUs"));
}

TEST_F(PauseTest, OutcomeBackKeyTogglesItsPanelAtMostOncePerTenthOfASecond) {
    StartMission(4, {{keys::user, 0}});  // a new player: the pause controller stays out of it
    auto& input = engine::InputSystem::Current();
    const auto& canvas = *Find("Panels").GetComponent<engine::Canvas>();
    // Kept down across the next nine frames, so the test covers repeated toggling by a held key as
    // well as the first press.
    input.SetVirtualKey(engine::KeyCode::Escape, source, true);
    Frames(1);
    EXPECT_TRUE(Shown("Panels/PausePanel"));
    EXPECT_TRUE(Shown("Panels/TopBar"));
    // The canvas order changes together with the panel: 101 while it is open, back to 0 once it is
    // closed.
    EXPECT_EQ(canvas.sortingOrder, 101);
    // The last of these frames is 4/60 s, about 0.067 s, after the toggle, too early for another.
    Frames(4);  // still held, within 0.1 s
    EXPECT_TRUE(Shown("Panels/PausePanel"));
    // Now 8/60 s, about 0.133 s, after the first toggle: time for one more but not for a third,
    // which would open the panel again.
    Frames(4);  // past 0.1 s: held keys toggle again
    EXPECT_FALSE(Shown("Panels/PausePanel"));
    EXPECT_EQ(canvas.sortingOrder, 0);
    input.SetVirtualKey(engine::KeyCode::Escape, source, false);
    // Twelve frames are 0.2 s, longer than the repeat gap, so a key still taken as held would have
    // toggled the panel by now.
    Frames(12);
    EXPECT_FALSE(Shown("Panels/PausePanel")) << "released: nothing more";
    EXPECT_FALSE(pause().PauseFlag);
}

}  // namespace
