// The skip offer, the double reward, and leaving the scene by retry, continue or pause.
#include "outcome_fixture.h"

#include "core/stored_keys.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "mission/mission_briefing_script.h"

using engine::Prefs;
namespace keys = game::keys;

namespace outcome_test {
namespace {

using Leaving = OutcomeTest;

// Fails, retries and fails again for each row. skip_level_val is class-wide: it goes from 1 to 2
// across the scene reload, yet the next row expects 1 again, because StartMission builds a new
// engine. The rows give the rule: the player is a returning one, the mission number equals the
// stored progress, and the mission is not 36.
TEST_F(Leaving, SkipOfferFromTheSecondFailureOfTheNewestMission) {
    struct Case {
        const char* what;
        int mission, levelComplete, user;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"newest mission, returning player", 10, 10, 1, true},
        {"new player", 10, 10, 0, false},
        {"replay of a cleared mission", 10, 11, 1, false},
        {"the last mission", 36, 36, 1, false},
        {"mission 35", 35, 35, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMission(c.mission, {{keys::level_complete, c.levelComplete}, {keys::user, c.user}});
        stat().FailFun1();
        // 1.1 s is 66 frames. Both the count and the panel are read after this wait, not straight
        // after the call.
        RunSeconds(1.1);
        EXPECT_EQ(game::GameStat::skip_level_val, 1);
        EXPECT_FALSE(stat().skip_level_panel->activeSelf()) << "never on the first failure";

        stat().RestartFun();
        // The reload needs frames to take effect. stat() looks up the instance on each call, so
        // from here on it reaches the controller of the reloaded scene.
        RunFrames(2);
        ASSERT_EQ(ActiveSceneName(), "MyLevels");
        EXPECT_FALSE(stat().skip_level_bool) << "a retry considers the offer afresh";
        stat().FailFun1();
        RunSeconds(1.1);
        stat().FailFun1();  // considered once per scene load
        RunSeconds(1.1);
        // FailFun1 ran three times in this row, but the two calls in the reloaded scene count as
        // one, so the value is 2 and not 3.
        EXPECT_EQ(game::GameStat::skip_level_val, 2);
        EXPECT_EQ(stat().skip_level_panel->activeSelf(), c.offered);
    }
}

// The reward counts the mission as cleared without playing it: stored progress 10 becomes 11, and
// the event name and its level_index carry the new value, not the old one.
TEST_F(Leaving, SkipRewardAdvancesProgressAndOpensTheMenu) {
    StartMission(10, {{keys::level_complete, 10}, {keys::user, 1}});
    stat().skip_level_reward_return();
    EXPECT_EQ(Prefs::GetInt(keys::level_complete), 11);
    EXPECT_EQ(game::GameStat::DummyStats, 1);
    const auto events = EventsNamed("Level_Complete_11_v34");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields, (engine::AnalyticsFields{{"level_index", 11}}));
    // The progress and the event are there as soon as the call returns; the change of scene takes
    // a frame.
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "Menu Scene");
    EXPECT_EQ(game::GameStat::DummyStats, 1) << "class-wide: it crosses into the menu";
}

TEST_F(Leaving, DoubleRewardPaysTheTotalOnceMoreAndLeaves) {
    StartMission(3, {{keys::coins, 0}});
    // The scene has one target, so this brings TotalEnemies to 0 and completes the mission.
    KillTargets(1);
    RunSeconds(2.1);
    // Kept in a local because score() goes through the panel of the gameplay scene, while the last
    // check below runs in the empty menu scene.
    const int total = score().TotalReward;
    ASSERT_EQ(total, 1150 + 100);
    ASSERT_EQ(Prefs::GetInt(keys::coins), total);

    // With no ad bridge in the run the video counts as watched at once.
    stat().double_rewrd_ad_function();
    EXPECT_FALSE(stat().TopBar->activeSelf());
    EXPECT_TRUE(stat().reward_panel->activeSelf());
    EXPECT_EQ(Text(stat().total_reward_mission_text), "1250");
    EXPECT_EQ(Text(stat().double_reward_text), "2500");
    // The event name counts missions from one: stored mission 3 is reported as level_4.
    const auto events = EventsNamed("level_4_double_cash_ad");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields, (engine::AnalyticsFields{{"index", 1}}));

    stat().AddCoinsToReward();
    stat().AddCoinsToReward();  // a second tap before the menu loads pays nothing more
    EXPECT_EQ(Prefs::GetInt(keys::coins), 2 * total);
    // 6 frames here and 9 more below: the menu must open later than 0.1 s but no later than 0.25 s
    // after the first tap.
    RunSeconds(0.1);
    EXPECT_EQ(ActiveSceneName(), "MyLevels");
    RunSeconds(0.15);
    EXPECT_EQ(ActiveSceneName(), "Menu Scene");
    EXPECT_EQ(game::GameStat::DummyStats, 1);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 2 * total);
}

// Completes mission 3 twice with a retry between. Each completion pays 1250, but progress moves
// from 3 to 4 on the first one alone, since on the replay the mission is behind the stored
// progress.
TEST_F(Leaving, RetryReloadsTheSceneAndPaysAnew) {
    StartMission(3, {{keys::level_complete, 3}, {keys::coins, 0}});
    KillTargets(1);
    RunSeconds(2.1);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 1250);
    // Time scale and volume are moved away from 1 first; otherwise the checks for 1 would pass
    // even if the retry restored nothing.
    engine::Time::SetTimeScale(0.5f);
    engine::AudioListener::volume = 0.25f;
    stat().RestartFun();
    RunFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::volume, 1) << "the outcome controller turns the sound up again";
    EXPECT_EQ(ActiveSceneName(), "MyLevels");
    EXPECT_EQ(stat().a, 0);
    EXPECT_EQ(counter().TotalEnemies, 1);
    KillTargets(1);
    RunSeconds(2.1);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 2500);
    EXPECT_EQ(Prefs::GetInt(keys::level_complete), 4) << "the replay does not advance it again";
    EXPECT_EQ(Prefs::GetInt(keys::rate_us), 2);
}

TEST_F(Leaving, ContinueOpensTheMenuOnTheLevelSelection) {
    StartMission(4);
    // Pins the starting value, so that the 1 below is known to come from NextButton.
    EXPECT_EQ(game::GameStat::DummyStats, 0);
    engine::Time::SetTimeScale(0.5f);
    stat().NextButton();
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "Menu Scene");
    EXPECT_EQ(game::GameStat::DummyStats, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// After mission 36 NextButton does not load the menu. It shows the promotion picture and notes in
// next_promo_pressed which button led there, while the gameplay scene stays active.
TEST_F(Leaving, ContinueAfterTheLastMissionOpensThePromotionInstead) {
    StartMission(36);
    // The set-up component stands idle on an inactive object: only its promotion is used here.
    engine::GameObject* setup = engine::GameObject::Create("Setup");
    // Deactivated before the component is added; the other order would add it to an active object.
    setup->SetActive(false);
    auto* briefing = setup->AddComponent<game::mission_briefing_script>();
    engine::GameObject* picture = engine::GameObject::Create("Promo");
    // Hidden first, so that finding it active later proves the promotion showed it.
    picture->SetActive(false);
    briefing->cross_promo_init_imgs = {picture};
    // NextButton takes no argument, so the briefing is made known through this class-wide pointer.
    game::mission_briefing_script::instance = briefing;

    stat().NextButton();
    RunFrames(1);
    EXPECT_EQ(ActiveSceneName(), "MyLevels");
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(briefing->next_promo_pressed);
    EXPECT_EQ(game::GameStat::DummyStats, 1);
}

TEST_F(Leaving, PauseAndResumeShowAndHideThePausePanel) {
    StartMission(4);
    // Pausing loads no scene, so one lookup of the canvas serves the whole test.
    auto* canvas = stat().CanvasOfPanel->GetComponent<engine::Canvas>();
    stat().PauseFun();
    EXPECT_TRUE(stat().PausePanel->activeSelf());
    EXPECT_TRUE(stat().TopBar->activeSelf());
    // The panel's canvas is raised to 101 while paused and must drop back to 0 on resume.
    EXPECT_EQ(canvas->sortingOrder, 101);
    stat().ResumeFun();
    EXPECT_FALSE(stat().PausePanel->activeSelf());
    EXPECT_FALSE(stat().TopBar->activeSelf());
    EXPECT_EQ(canvas->sortingOrder, 0);
}

}  // namespace
}  // namespace outcome_test
