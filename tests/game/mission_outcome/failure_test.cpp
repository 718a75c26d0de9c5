// The six failure operations, their delays and messages, and how they meet the completion.
#include "outcome_fixture.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"

using engine::Prefs;
namespace keys = game::keys;

namespace outcome_test {
namespace {

using Failure = OutcomeTest;

// The operation is called by its name, and the delay is the number of seconds from that call until
// the fail panel opens.
struct FailCase {
    const char* operation;
    int mission;
    double delay;
    const char* message;
};

TEST_F(Failure, EachOperationShowsItsMessageAfterItsDelay) {
    // FailFun2 needs several rows because its message depends on the mission: 5, 13 and 7 each
    // have their own text, while 6 and 14 share one.
    const std::vector<FailCase> cases = {
        {"FailFun", 3, 4, "你杀了一个无辜的人."},
        {"FailFun1", 3, 1, "子弹用完了"},
        {"FailFun2", 5, 3, "人质被歹徒杀害了."},
        {"FailFun2", 13, 3, "自动取款机系统被黑客入侵了."},
        {"FailFun2", 6, 3, "目标在你的枪射程之外，请升级你的枪口."},
        {"FailFun2", 14, 3, "目标在你的枪射程之外，请升级你的枪口."},
        {"FailFun2", 7, 3, "你丢失了目标"},
        {"FailFun3", 3, 1, "你死了"},
        {"FailFun4", 34, 0.1, "人质被恐怖分子杀害了."},
        {"FailFun5", 35, 0.1, "炸弹被安放在大楼上."},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " on mission " + std::to_string(c.mission));
        engine::AnalyticsLog::ResetToInMemory();
        StartMission(c.mission, {{keys::user, 1}});
        stat().SendMessage(c.operation);
        // These effects come at once, in the call itself; only the panel, its message and the
        // event wait for the delay.
        EXPECT_FALSE(stat().CheckPauseFlag);
        EXPECT_TRUE(stat().flag_fail);
        EXPECT_FALSE(stat().GunView->activeSelf());

        // The two waits land 0.05 seconds before and after the delay: 3.95 and 4.05 for FailFun,
        // 0.05 and 0.15 for the shortest ones. A delay of 0.05 or less would leave no room for the
        // first check.
        RunSeconds(c.delay - 0.05);
        EXPECT_FALSE(stat().FailPanel->activeSelf());
        RunSeconds(0.1);
        ASSERT_TRUE(stat().FailPanel->activeSelf());
        EXPECT_EQ(Text(stat().FailReason), c.message);
        EXPECT_TRUE(stat().TopBar->activeSelf());
        EXPECT_EQ(stat().CanvasOfPanel->GetComponent<engine::Canvas>()->sortingOrder, 101);
        EXPECT_FALSE(stat().CFCanvas->GetComponent<engine::Canvas>()->enabled());
        // As with completions, the event name counts from 1, so mission 3 reports as 4.
        const auto events = EventsNamed("Level_Fail_" + std::to_string(c.mission + 1) + "_v34");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].fields, (engine::AnalyticsFields{{"LevelFail", 1}}));
        RunFrames(1);
        EXPECT_FALSE(stat().StealthButton->activeSelf()) << "hidden while the fail panel shows";
    }
}

TEST_F(Failure, InnocentMessageNamesTheTargetKilledTooEarlyOnMission32) {
    StartMission(32);  // the messages are the mission records' of the running game
    // Both conditions have to hold: another name on mission 32, or the same name on mission 31,
    // gives the ordinary innocent message.
    EXPECT_EQ(game::GameStat::InnocentKillMessage(32, "Real Target"), "你过早地杀死了目标.");
    EXPECT_EQ(game::GameStat::InnocentKillMessage(32, "Beared"), "你杀了一个无辜的人.");
    EXPECT_EQ(game::GameStat::InnocentKillMessage(31, "Real Target"), "你杀了一个无辜的人.");
}

TEST_F(Failure, HomeButtonFollowsThePlayerOnAnInnocentKillOnly) {
    for (int user : {0, 1}) {
        StartMission(3, {{keys::user, user}});
        stat().FailFun3();
        EXPECT_FALSE(stat().home_btn->activeSelf()) << "only the innocent kill sets it";
        // The mission is started again because an attempt accepts only its first failure; FailFun
        // after FailFun3 would otherwise have no effect.
        StartMission(3, {{keys::user, user}});
        stat().FailFun();
        EXPECT_EQ(stat().home_btn->activeSelf(), user == 1);
    }
}

TEST_F(Failure, AnAttemptFailsOnceWhateverNoticesItAgain) {
    StartMission(3);
    stat().FailFun3();
    stat().FailFun3();
    stat().FailFun2();  // a getaway noticed as well
    // FailFun2 would open its panel after 3 seconds, so waiting 3.5 gives a wrongly accepted
    // second failure time to replace the message or send another event.
    RunSeconds(3.5);
    const auto events = EventsNamed("Level_Fail_4_v34");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields, (engine::AnalyticsFields{{"LevelFail", 1}}));
    EXPECT_EQ(stat().counter, 1);
    EXPECT_EQ(stat().FailReason->text, "你死了");  // the first failure's message stands
}

TEST_F(Failure, AfterCompletionAFailureNeitherShowsNorIsReported) {
    StartMission(3);
    KillTargets(1);
    RunFrames(1);
    // FailFun4 has a delay of only 0.1 seconds, so its panel would come well before the complete
    // panel, which is still waiting out its two seconds.
    stat().FailFun4();
    RunSeconds(0.3);
    EXPECT_FALSE(stat().FailPanel->activeSelf());
    EXPECT_TRUE(EventsNamed("Level_Fail_4_v34").empty());
    RunSeconds(2);
    EXPECT_TRUE(stat().CompletePanel->activeSelf());
    EXPECT_FALSE(stat().FailPanel->activeSelf());
}

TEST_F(Failure, TheLastTargetDyingAfterAFailureWinsNothing) {
    StartMission(3, {{keys::level_complete, 3}});
    stat().FailFun3();
    RunSeconds(1.1);
    ASSERT_TRUE(stat().FailPanel->activeSelf());
    KillTargets(1);
    // This is longer than the two-second wait of a completion, so a win started by the late kill
    // would be visible by now. It would also have raised the progress from 3 to 4.
    RunSeconds(2.5);
    EXPECT_TRUE(stat().FailPanel->activeSelf());
    EXPECT_FALSE(stat().CompletePanel->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(keys::level_complete), 3);
    EXPECT_TRUE(EventsNamed("Level_Complete_4_v34").empty());
}

}  // namespace
}  // namespace outcome_test
