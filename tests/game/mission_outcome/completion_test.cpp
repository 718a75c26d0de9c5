// The target count, the completion, the complete panel and its reward.
#include "outcome_fixture.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "shooting/rifle/gun.h"

using engine::Prefs;
namespace keys = game::keys;

namespace outcome_test {
namespace {

using Completion = OutcomeTest;

TEST_F(Completion, TargetCountComesFromTheMissionOrTheScene) {
    // The fixture scene configures 2 targets; missions 18, 19, 21 and 22 keep that value.
    const std::vector<std::pair<int, int>> cases = {{0, 1},  {4, 3},   {12, 3}, {18, 2},
                                                    {22, 2}, {29, 10}, {36, 6}};
    for (const auto& [mission, targets] : cases) {
        SCOPED_TRACE(mission);
        StartMission(mission);
        EXPECT_EQ(counter().TotalEnemies, targets);
        EXPECT_EQ(counter().a, targets);
        EXPECT_TRUE(counter().flag);
    }
}

TEST_F(Completion, LastTargetCompletesAndThePanelPaysAfterTwoSeconds) {
    // Missions count from 0 and event names from 1, so mission 8 reports as 9. The stored progress
    // equals the mission, which makes this a first completion that moves it on to 9.
    StartMission(8, {{keys::level_complete, 8}, {keys::coins, 40}, {keys::user, 1}});
    KillTargets(1);
    RunFrames(2);
    EXPECT_EQ(stat().a, 0) << "one target is still alive";

    KillTargets(1);
    RunFrames(1);
    EXPECT_EQ(stat().a, 1);
    EXPECT_FALSE(stat().CheckPauseFlag);
    EXPECT_EQ(Text(stat().CompleteText), "胜利!");
    // Progress is stored in the completing frame, two seconds before the panel opens, so it does
    // not depend on the player waiting for the panel.
    EXPECT_EQ(Prefs::GetInt(keys::level_complete), 9);
    EXPECT_FALSE(stat().GunView->activeSelf());
    EXPECT_FALSE(stat().Scope->activeSelf());
    EXPECT_TRUE(stat().home_btn->activeSelf());

    // 1.9 and then 0.15 seconds put the checks on both sides of the two-second delay. The
    // analytics event belongs to the panel's opening, not to the last kill, so it must still be
    // missing here.
    RunSeconds(1.9);
    EXPECT_FALSE(stat().CompletePanel->activeSelf());
    EXPECT_TRUE(EventsNamed("Level_Complete_9_v34").empty());
    RunSeconds(0.15);
    ASSERT_TRUE(stat().CompletePanel->activeSelf());
    EXPECT_TRUE(stat().TopBar->activeSelf());
    EXPECT_EQ(stat().CanvasOfPanel->GetComponent<engine::Canvas>()->sortingOrder, 101);
    EXPECT_FALSE(stat().CFCanvas->GetComponent<engine::Canvas>()->enabled());
    const auto completed = EventsNamed("Level_Complete_9_v34");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].fields, (engine::AnalyticsFields{{"level_index", 9}}));
    // Nothing was stored under this key at the start, so one completion brings it to 1. The rating
    // pop-up test below relies on this count.
    EXPECT_EQ(Prefs::GetInt(keys::rate_us), 1);

    // Scene reward of mission 8 is 1400; two targets at 100 each; no head shot.
    RunFrames(1);
    EXPECT_EQ(score().Reward1, 1400);
    EXPECT_EQ(score().Reward2, 200);
    EXPECT_EQ(score().Reward3, 0);
    EXPECT_EQ(score().TotalReward, 1600);
    EXPECT_EQ(score().doubled_reward_counter, 3200);
    // Only the plain total is paid at this point: 40 + 1600 = 1640. The doubled 3200 is displayed
    // but not yet added to the coins.
    EXPECT_EQ(Prefs::GetInt(keys::coins), 40 + 1600);
    EXPECT_EQ(Text(score().TotalText), "1600");
    EXPECT_EQ(score().double_reward_text1->GetComponent<engine::Text>()->text, "3200");

    // Completing once only, however long the count stays at zero.
    RunSeconds(3);
    EXPECT_EQ(Prefs::GetInt(keys::level_complete), 9);
    EXPECT_EQ(EventsNamed("Level_Complete_9_v34").size(), 1u);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 40 + 1600);
}

TEST_F(Completion, TheRiflesHeadShotsArePaidOnTheCompletePanel) {
    StartMission(8, {{keys::coins, 0}});
    game::Gun::HeadshotCounter = 2;  // what the rifle counted this mission
    KillTargets(2);
    RunSeconds(2.2);
    RunFrames(1);
    // Each head shot is worth 200, so two bring 400 on top of the mission reward and the two
    // kills.
    EXPECT_EQ(score().Reward3, 400);
    EXPECT_EQ(score().TotalReward, 1400 + 200 + 400);
    // The counter is static and outlives the test, so it is cleared for the tests that follow. The
    // checks above are EXPECTs, which do not leave the test on failure, so this line is still
    // reached.
    game::Gun::HeadshotCounter = 0;
}

TEST_F(Completion, TwoTargetsFallingInOneFrameStillComplete) {
    StartMission(8);
    KillTargets(3);  // one more than the count: a target counted twice must not block the end
    RunFrames(1);
    EXPECT_EQ(stat().a, 1);
}

TEST_F(Completion, RewardRowsAreRevealedInTurn) {
    StartMission(3, {{keys::level_complete, 3}});
    KillTargets(1);
    RunFrames(1);
    // The panel opens at about 2 seconds, so the later waits check it roughly 0.85, 1.35, 1.85,
    // 2.35 and 2.65 seconds after opening. The waits add up; changing one shifts all the checks
    // after it.
    RunSeconds(2.05);
    ASSERT_TRUE(stat().CompletePanel->activeSelf());
    // A row is the parent object of its text, and it is the parent that gets switched on, so the
    // text's own state would not tell whether the row is visible.
    auto row = [&](const engine::Ref<engine::Text>& t) {
        return t->transform()->parent()->gameObject()->activeSelf();
    };
    auto& s = score();
    EXPECT_TRUE(row(s.MissionRewardText));
    EXPECT_FALSE(row(s.EnemiesKilledReward));
    RunSeconds(0.8);
    EXPECT_TRUE(row(s.EnemiesKilledReward));
    EXPECT_FALSE(row(s.HeadshotText));
    RunSeconds(0.5);
    EXPECT_TRUE(row(s.HeadshotText));
    EXPECT_FALSE(row(s.TotalText));
    RunSeconds(0.5);
    EXPECT_TRUE(row(s.TotalText));
    EXPECT_FALSE(s.double_you_coin_btn->activeSelf());
    RunSeconds(0.5);
    EXPECT_TRUE(s.double_you_coin_btn->activeSelf());
    EXPECT_FALSE(s.Glow->activeSelf());
    // The button to go on must stay unavailable until the rows and the doubling offer have
    // appeared; it is usable only at the last check, together with the glow.
    EXPECT_FALSE(s.NextButton->isActiveAndEnabled());
    RunSeconds(0.3);
    EXPECT_TRUE(s.Glow->activeSelf());
    EXPECT_TRUE(s.NextButton->IsInteractable());
    EXPECT_TRUE(s.RestartButton->IsInteractable());
}

TEST_F(Completion, ReplayPaysButDoesNotAdvanceProgress) {
    // The stored progress 9 is already ahead of mission 2. Writing mission + 1 without comparing
    // would throw the player back to 3.
    StartMission(2, {{keys::level_complete, 9}, {keys::coins, 0}});
    KillTargets(1);
    RunSeconds(2.2);
    EXPECT_EQ(Prefs::GetInt(keys::level_complete), 9);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 1100 + 100);
}

TEST_F(Completion, TutorialProgressIsStoredByMission) {
    // The raised list names the keys that must end at 1; the other keys checked must remain 0.
    struct Case {
        int mission;
        int tutorialLvl3Before;
        std::vector<const char*> raised;
        bool tutorialEvent;
    };
    const std::vector<Case> cases = {
        {0, 0, {keys::Tutorial_lvl1, keys::user, keys::Tutorial}, true},
        {1, 0, {keys::Tutorial_lvl2}, false},
        {2, 0, {keys::Tutorial_lvl3}, false},
        {0, 1, {}, false},  // once mission 2 is done, nothing more is written
        {3, 0, {}, false},
    };
    // Tutorial_lvl3 is left out because it is also a starting condition: in the fourth case it is
    // 1 before the mission begins, which would look like a key raised by it. It is checked
    // separately below.
    const std::vector<const char*> all = {keys::Tutorial_lvl1, keys::user, keys::Tutorial,
                                          keys::Tutorial_lvl2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        // Both the stored keys and the event log are emptied for each case; otherwise the keys and
        // the event from mission 0 would still be there when mission 1 is checked.
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        StartMission(c.mission, {{keys::Tutorial_lvl3, c.tutorialLvl3Before}});
        KillTargets(1);
        RunFrames(1);
        for (const char* key : all) {
            const bool expected =
                std::find(c.raised.begin(), c.raised.end(), key) != c.raised.end();
            EXPECT_EQ(Prefs::GetInt(key), expected ? 1 : 0) << key;
        }
        if (c.mission == 2 && c.tutorialLvl3Before == 0) {
            EXPECT_EQ(Prefs::GetInt(keys::Tutorial_lvl3), 1);
        }
        const auto events = EventsNamed("Level_1_complete_v34");
        EXPECT_EQ(events.size(), c.tutorialEvent ? 1u : 0u);
        if (c.tutorialEvent) {
            EXPECT_EQ(events[0].fields, (engine::AnalyticsFields{{"complete", 1}}));
        }
    }
}

TEST_F(Completion, RatingPopUpOnTheFifthCompletionOnly) {
    for (const auto& [firstRate, shown] :
         std::vector<std::pair<int, bool>>{{0, true}, {1, false}}) {
        SCOPED_TRACE(firstRate);
        // Four completions are already counted, so this one is the fifth. The two passes differ
        // only in whether FirstRate was set before.
        StartMission(4, {{keys::rate_us, 4}, {keys::FirstRate, firstRate}});
        KillTargets(3);
        RunSeconds(2.05);
        EXPECT_EQ(Prefs::GetInt(keys::rate_us), 5);
        EXPECT_FALSE(stat().RateUsPanel->activeSelf());
        // The pop-up follows about one second after the complete panel, so it is absent at 2.05
        // seconds and due by 3.1. FirstRate ends at 1 either way, which keeps the pop-up from
        // coming back.
        RunSeconds(1.05);
        EXPECT_EQ(stat().RateUsPanel->activeSelf(), shown);
        EXPECT_EQ(Prefs::GetInt(keys::FirstRate), 1);
    }
}

TEST_F(Completion, ShortRewardTableCountsAsNoMissionReward) {
    StartMission(5);
    // Three entries cover missions 0 to 2, so mission 5 lies outside the table. The reward must
    // then count as 0 instead of being read past the end, leaving 100 for the one kill.
    stat().CompletePanel->GetComponent<game::CompleteMissionAnimatedScore>()->LevelRewards.resize(
        3);
    KillTargets(1);
    RunSeconds(2.1);
    EXPECT_EQ(score().Reward1, 0);
    EXPECT_EQ(score().TotalReward, 100);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 100);
}

}  // namespace
}  // namespace outcome_test
