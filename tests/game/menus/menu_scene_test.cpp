// The menu scene as the game ships it (content/scenes/menu_scene.json): the mission buttons'
// colours and clickability, which mission play starts for every standing of the player, the back
// key's one meaning, the level selection after a mission, and the loading screen's progress.
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "menus/animated_text.h"
#include "menus/escape_button_work.h"
#include "menus/main_menu.h"
#include "menus/my_level_selection.h"
#include "mission/game_stat.h"
#include "mission/loading_screen.h"

#include "menu_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The 37 missions have indexes 0 to 36. A player who has cleared them all has 37 stored, which
// names no mission, so the menu must show 36 as the one to play.
TEST_F(MenuScene, MissionButtonsAreColouredAndClickableByProgress) {
    struct Case {
        int levelComplete;
        int toPlay;  // the mission index shown as the one to play
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{36, 36}, Case{37, 36}}) {
        SCOPED_TRACE(c.levelComplete);
        Open({{keys::level_complete, c.levelComplete}});
        // The stored value itself must be corrected, not just the colours.
        EXPECT_EQ(Prefs::GetInt(keys::level_complete), c.toPlay);
        ASSERT_EQ(levels().Levels.size(), 37u);
        for (int i = 0; i < 37; ++i) {
            engine::GameObject& button = *levels().Levels[static_cast<size_t>(i)];
            // With progress 1, mission 0 is cleared, mission 1 is to play and 2 to 36 are locked.
            // Cleared missions stay clickable, so they can be replayed.
            const engine::Color expected = i < c.toPlay    ? levels().cleared_color
                                           : i == c.toPlay ? levels().mission_toplay_color
                                                           : levels().locked_color;
            EXPECT_EQ(button.GetComponent<engine::Image>()->color, expected) << "mission " << i;
            EXPECT_EQ(button.GetComponent<engine::Button>()->interactable, i <= c.toPlay) << "mission " << i;
        }
    }
}

// The pressed number counts from one and the stored progress from zero. Pressing 3 selects index
// 2, which is cleared and starts as chosen. Pressing 9 selects index 8, beyond the progress of 4,
// so mission 4 starts in its place.
TEST_F(MenuScene, PlayStartsTheShownMissionForEveryStandingAndNeverALockedOne) {
    struct Case {
        int user, tutorial;
    };
    // Without the tutorial finished the menu never stays (next test), so these are the standings
    // that reach the play button.
    for (const Case c : {Case{1, 1}, Case{0, 1}}) {
        for (const int pressed : {3, 9}) {  // mission 3 is cleared, mission 9 locked
            SCOPED_TRACE(testing::Message() << "user " << c.user << " Tutorial_lvl1 " << c.tutorial << " pressed " << pressed);
            Open({{keys::user, c.user}, {keys::Tutorial_lvl1, c.tutorial}, {keys::level_complete, 4}}, 1);
            levels().set_level_number(pressed);
            // The heading takes the index from zero, unlike set_level_number just above.
            levels().MissionDes->GetComponent<game::AnimatedText>()->mission_heading(pressed - 1);
            EXPECT_EQ(Prefs::GetInt(keys::level_num), pressed);  // browsing keeps the 1-based number
            levels().gameplay();
            const int expected = pressed == 3 ? 2 : 4;
            // Play replaces the number counted from one by the index counted from zero, and both
            // keys must agree on it.
            EXPECT_EQ(Prefs::GetInt(keys::level_num), expected);
            EXPECT_EQ(Prefs::GetInt(keys::level_num1), expected);
        }
    }
}

TEST_F(MenuScene, APlayerWhoNeverFinishedTheTutorialIsSentIntoIt) {
    for (const int user : {0, 1}) {
        SCOPED_TRACE(user);
        // The log is cleared once per test by the fixture but Open leaves it alone, so the second
        // pass would otherwise count the first one's event too.
        engine::AnalyticsLog::Current().ClearEvents();
        Open({{keys::user, user}, {keys::Tutorial_lvl1, 0}, {keys::level_num, 6}, {keys::level_num1, 6}});
        // Open loads the menu, yet within its two frames the menu must already have handed over to
        // the missions scene. The stored 6 must be replaced by 0, so that the tutorial mission is
        // the one that runs.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), game::names::kMyLevelsSceneIndex);
        EXPECT_EQ(Prefs::GetInt(keys::level_num), 0);
        EXPECT_EQ(Prefs::GetInt(keys::level_num1), 0);
        const auto& events = engine::AnalyticsLog::Current().Events();
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "Level_1_start_v34"; }), 1);
    }
}

TEST_F(MenuScene, TheLevelSelectionOpensAfterAMissionOnlyOnce) {
    Open({}, 1);
    EXPECT_TRUE(Shown("Menu Canvas/Level Selection"));
    EXPECT_EQ(menu().BackString, "LevelSelection");
    // The menu must use up the flag itself, or the level selection would open again on a later
    // return to the menu.
    EXPECT_EQ(game::GameStat::DummyStats, 0);
    menu().Back();
    Frames(1);
    EXPECT_TRUE(Shown("Menu Canvas/Gun Shop Page"));
    EXPECT_EQ(menu().BackString, "GunSelection");
    menu().Back();
    Frames(1);
    EXPECT_TRUE(Shown("Menu Canvas/Main Panel"));

    Open();  // the next start of the menu, after quitting say
    EXPECT_TRUE(Shown("Menu Canvas/Main Panel"));
    EXPECT_FALSE(Shown("Menu Canvas/Level Selection"));
}

// Both panels are open with the quit panel on top, so each press must close exactly one. The last
// checks also make sure that closing the settings does not go on to ask about quitting.
TEST_F(MenuScene, TheBackKeyClosesOnlyTheTopPopUp) {
    Open();
    menu().OpenSettings();
    menu().OpenQuit();
    Frames(1);
    Escape();
    EXPECT_FALSE(Shown("Menu Canvas/Quit Panel"));
    EXPECT_TRUE(Shown("Menu Canvas/Settings Panel"));
    Escape();
    EXPECT_FALSE(Shown("Menu Canvas/Settings Panel"));
    EXPECT_FALSE(Shown("Menu Canvas/Quit Panel"));
    EXPECT_TRUE(Shown("Menu Canvas/Main Panel"));
}

TEST_F(MenuScene, TheBackKeyWaitsUntilTheWelcomeGiftIsCollected) {
    // Overrides the fixture's default of 1, which would keep the gift from appearing.
    Open({{keys::user_first_time, 0}});
    EXPECT_TRUE(Shown("Menu Canvas/Welcome Gift"));
    Escape();
    EXPECT_FALSE(Shown("Menu Canvas/Quit Panel"));
    EXPECT_TRUE(Shown("Menu Canvas/Welcome Gift"));
}

// At 60 frames per second a tenth of a second is 6 frames. After 3 frames one step has been taken,
// after 11 the second, and by 23 a further step would have been due, so the main page must hold by
// then.
TEST_F(MenuScene, AHeldBackKeyStepsBackAtMostOncePerTenthOfASecondUntilTheMainPage) {
    Open({}, 1);
    auto* escape = Find("Tavrin's Script").AddComponent<game::EscapeButtonWork>();
    escape->MainMenuPanel = &Find("Menu Canvas/Main Panel");
    Frames(1);
    auto& input = engine::InputSystem::Current();
    // Pressed directly and not through Escape(), which would release the key after one frame.
    input.SetVirtualKey(engine::KeyCode::Escape, source_, true);
    Frames(3);
    EXPECT_TRUE(Shown("Menu Canvas/Gun Shop Page"));  // one step only within the first 0.1 s
    EXPECT_FALSE(Shown("Menu Canvas/Level Selection"));
    Frames(8);
    EXPECT_TRUE(Shown("Menu Canvas/Main Panel"));
    Frames(12);
    EXPECT_TRUE(Shown("Menu Canvas/Main Panel"));  // nothing further back than the main page
    EXPECT_FALSE(Shown("Menu Canvas/Quit Panel"));
}

TEST_F(MenuScene, SoundIsStoredAsAFloatLikeMusic) {
    Open();
    menu().sound(0);
    EXPECT_EQ(Prefs::GetFloat(keys::sound), 0.0f);
    menu().sound(1);
    EXPECT_EQ(Prefs::GetFloat(keys::sound), 1.0f);
    // A value stored as an int would read 1 here, so this fails if the type of the setting
    // changes.
    EXPECT_EQ(Prefs::GetInt(keys::sound), 0);  // not an int: the missions read a float volume
    menu().music(0);
    EXPECT_EQ(Prefs::GetFloat(keys::music), 0.0f);
}

TEST_F(MenuScene, TheLoadingScreenShowsProgressAndHoldsTheSceneUntilTheBarIsFull) {
    Open();
    game::LoadBehindLoadingScreen(game::names::kMyLevelsSceneIndex);
    // This reference belongs to the menu scene and must not be used once that scene has been
    // replaced.
    const auto& percentage = *Find("Loading Screen/Loading Panel/Percentage").GetComponent<engine::Text>();
    EXPECT_TRUE(Shown("Loading Screen/Loading Panel"));
    EXPECT_EQ(percentage.text, "0 %");
    std::vector<std::string> texts;
    int framesAtFull = 0;
    // The limit of 600 frames, ten seconds, keeps a load that does not finish from hanging the
    // test.
    while (engine::SceneManager::GetActiveScene().buildIndex() == game::names::kMenuSceneIndex && texts.size() < 600) {
        Frames(1);
        // Leaves before reading the text, because the frame just run may have removed it together
        // with the menu.
        if (engine::SceneManager::GetActiveScene().buildIndex() != game::names::kMenuSceneIndex) break;
        texts.push_back(percentage.text);
        if (percentage.text == "100%") ++framesAtFull;
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), game::names::kMyLevelsSceneIndex);
    // Loading says " %", catching up "%", and the bar rises a frame's worth at a time.
    ASSERT_GE(texts.size(), 60u);
    int previous = 0;
    bool caughtUp = false;
    for (const std::string& t : texts) {
        // The space tells the two phases apart: "0 %" is loading and "100%" is catching up. Once a
        // text without the space has been seen, none with it may follow.
        const bool spaced = t.find(" %") != std::string::npos;
        if (!spaced) caughtUp = true;
        EXPECT_FALSE(caughtUp && spaced) << t;
        // std::stoi stops at the first character that is not a digit, so both spellings give the
        // number.
        const int value = std::stoi(t);
        EXPECT_GE(value, previous);
        // Allows at most 2 points per frame, so a bar that jumps to the end as soon as loading is
        // done fails.
        EXPECT_LE(value - previous, 2) << t;
        previous = value;
    }
    EXPECT_EQ(texts.back(), "100%");
    // Half a second is 30 frames; one fewer is accepted.
    EXPECT_GE(framesAtFull, 29);  // half a second at 60 frames per second
}

}  // namespace
