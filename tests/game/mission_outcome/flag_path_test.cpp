// The stored-flag outcome path and the tutorial innocent.
#include "outcome_fixture.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "mission/level_failed_complete.h"
#include "mission/level_loading.h"
#include "mission/mission_briefing_script.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/damage/fail_due_to_innocent_kill.h"
#include "shooting/damage/hit_head.h"

using engine::Prefs;
namespace keys = game::keys;
namespace flag = game::keys::outcome_flag;

namespace outcome_test {
namespace {

// The watcher's fields are paths to the objects listed further down, so "UI/Complete/Head" is Head
// under Complete under UI. Renaming or moving an object means changing its path too. The text
// "scene text" serves the failure test as a sign that the message was left alone.
const char* kFlagScene = R"({"name": "MyLevels", "objects": [
  {"name": "Watcher", "components": [{"type": "level_failed_complete",
     "failed_canvas": "UI/Failed", "complete_canvas": "UI/Complete", "touch_canvas": "Touch",
     "action_Camera": "ActionCamera", "top_bar": "UI/TopBar", "bar_text": "UI/Bar",
     "headshot": "UI/Complete/Head", "bodyshot": "UI/Complete/Body", "total": "UI/Complete/Total",
     "failed_text": "UI/Failed/Reason", "slide": "UI/Zoom"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
     {"name": "Failed", "children": [{"name": "Reason", "components": [{"type": "Text", "text": "scene text"}]}]},
     {"name": "Complete", "children": [
        {"name": "Head", "components": [{"type": "Text"}]}, {"name": "Body", "components": [{"type": "Text"}]},
        {"name": "Total", "components": [{"type": "Text"}]}]},
     {"name": "TopBar"}, {"name": "Bar", "components": [{"type": "Text"}]},
     {"name": "Zoom", "components": [{"type": "Slider"}]}]},
  {"name": "Touch", "components": [{"type": "Canvas"}]},
  {"name": "ActionCamera"}, {"name": "GunView"}]})";

// Each start swaps in the scene above and looks the watcher up again, so the pointer belongs to
// the scene started last and must not be kept across a new start.
class FlagPath : public OutcomeTest {
  protected:
    void StartFlagScene(int levelNum, const std::map<std::string, int>& keys) {
        // The scene file has to be in place before the mission starts, because the watcher is
        // looked up in the scene that this start loads.
        WriteFile("scenes/my_levels.json", kFlagScene);
        StartMission(levelNum, keys);
        watcher = engine::GameObject::Find("Watcher")->GetComponent<game::level_failed_complete>();
        // The maximum is raised first to make room for the value 6. Any value other than 0 would
        // do; it lets the completion test see the slider being put back to 0.
        watcher->slide->SetMaxValue(10);
        watcher->slide->SetValue(6);
    }
    game::level_failed_complete* watcher = nullptr;
};

TEST_F(FlagPath, FirstFrameResetsTheFlagAndHidesTheScreens) {
    // This stands for a result left over from an earlier scene. Unless the start clears it, the
    // new mission would count as complete at once.
    Prefs::SetString(keys::level_failed_complete, flag::kComplete);
    StartFlagScene(4, {{keys::coins, 77}});
    EXPECT_EQ(Prefs::GetString(keys::level_failed_complete), flag::kNull);
    EXPECT_FALSE(watcher->complete_canvas->activeSelf());
    EXPECT_FALSE(watcher->failed_canvas->activeSelf());
    EXPECT_FALSE(watcher->top_bar->activeSelf());
    RunFrames(1);
    EXPECT_EQ(Text(watcher->bar_text), "77");
    EXPECT_FALSE(watcher->temp);
}

TEST_F(FlagPath, CompletionPaysAndRecordsProgress) {
    struct Case {
        int levelNum, levelComplete, levelComplete1;
        int wantComplete, wantComplete1;
    };
    // The marks are set to the mission index plus one, not counted up: mission 5 takes the second
    // mark from 0 straight to 6. Mission 25 leaves the first mark at 22 and moves the second from
    // 3 to 26.
    const std::vector<Case> cases = {
        {5, 5, 0, 6, 6},  // the newest mission
        {21, 21, 21, 22, 22},
        {25, 22, 3, 22, 26},  // beyond 21 only the second mark moves
        {3, 5, 2, 5, 2},      // a replay moves neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNum);
        engine::PrefsStore::ResetToInMemory();
        StartFlagScene(c.levelNum, {{keys::level_complete, c.levelComplete},
                                    {keys::level_complete1, c.levelComplete1},
                                    {keys::coins, 10},
                                    {keys::user, 1},
                                    {keys::try_counter, 2}});
        // The flag is written only after the scene has started, since the start sets it back to
        // null. The next frame then picks it up.
        Prefs::SetString(keys::level_failed_complete, flag::kComplete);
        RunFrames(1);
        EXPECT_TRUE(watcher->level_comp);
        EXPECT_FALSE(game::level_failed_complete::gun_scope);
        EXPECT_EQ(Prefs::GetString(keys::level_failed_complete), flag::kNull);
        EXPECT_EQ(watcher->slide->value(), 0);
        EXPECT_EQ(Prefs::GetInt(keys::headshot), 0);
        EXPECT_EQ(Prefs::GetInt(keys::bodyshot), 500);
        // Without a head shot the total is 0 + 500, and the coins go from 10 to 510.
        EXPECT_EQ(Prefs::GetInt(keys::Total), 500);
        EXPECT_EQ(Text(watcher->total), "500");
        EXPECT_EQ(Prefs::GetInt(keys::coins), 510);
        EXPECT_EQ(Prefs::GetInt(keys::try_counter), 3);
        // The lookup by name finds active objects only, so a null result here means that the gun
        // view was switched off.
        EXPECT_EQ(engine::GameObject::Find("GunView"), nullptr) << "hidden at once";
        EXPECT_EQ(Prefs::GetInt(keys::level_complete), c.wantComplete);
        EXPECT_EQ(Prefs::GetInt(keys::level_complete1), c.wantComplete1);

        EXPECT_FALSE(watcher->complete_canvas->activeSelf());
        // Payment and progress are already done in the first frame; only the screen waits for
        // about a second.
        RunSeconds(1.05);
        EXPECT_TRUE(watcher->complete_canvas->activeSelf());
        EXPECT_TRUE(watcher->top_bar->activeSelf());
        EXPECT_FALSE(watcher->touch->enabled());
        // Time is slowed almost to a standstill but never set to exactly 0. The failed screen uses
        // a value ten times larger.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.000001f);

        // One result per scene load.
        Prefs::SetString(keys::level_failed_complete, flag::kComplete);
        // The flag is raised a second time in the same scene. A second payment would make the
        // coins 1010.
        RunFrames(2);
        EXPECT_EQ(Prefs::GetInt(keys::coins), 510);
    }
}

TEST_F(FlagPath, HeadShotBonusIsPaidOnceAndTriesWrapAfterFive) {
    // With five tries stored, the next result returns the counter to 0 instead of making it 6.
    // User 0 marks the new player, for whom the top bar stays hidden.
    StartFlagScene(6, {{keys::coins, 0}, {keys::try_counter, 5}, {keys::user, 0}});
    // The head shot mark is static, so the payment has to clear it; otherwise the next mission
    // would get the 1000 bonus without a head shot.
    game::Hit_Head::head_shot = true;
    Prefs::SetString(keys::level_failed_complete, flag::kComplete);
    RunFrames(1);
    EXPECT_EQ(Prefs::GetInt(keys::headshot), 1000);
    EXPECT_EQ(Prefs::GetInt(keys::Total), 1500);
    EXPECT_EQ(Prefs::GetInt(keys::coins), 1500);
    EXPECT_FALSE(game::Hit_Head::head_shot);
    EXPECT_EQ(Prefs::GetInt(keys::try_counter), 0);
    EXPECT_FALSE(watcher->touch->enabled());
    RunSeconds(1.05);
    EXPECT_FALSE(watcher->top_bar->activeSelf()) << "a new player sees no top bar";
    EXPECT_TRUE(watcher->complete_canvas->activeSelf());
}

TEST_F(FlagPath, FailureCountsAndShowsTheFailedScreen) {
    for (bool ownText : {false, true}) {
        SCOPED_TRACE(ownText);
        // The key "7" is the mission's own number used as a name. A failure sets it from 5 to 0,
        // while the general failure counter goes from 2 to 3.
        StartFlagScene(7, {{keys::failed_counter, 2}, {"7", 5}, {keys::user, 1}});
        // When this is set, the watcher leaves the failure text as it finds it, so the scene's own
        // words remain. When it is not, the watcher writes its default message.
        game::level_loading::failed = ownText;
        Prefs::SetString(keys::level_failed_complete, flag::kFailed);
        RunFrames(1);
        EXPECT_EQ(Prefs::GetString(keys::level_failed_complete), flag::kNull);
        EXPECT_EQ(Prefs::GetInt(keys::failed_counter), 3);
        EXPECT_EQ(Prefs::GetInt("7"), 0);
        EXPECT_EQ(Text(watcher->failed_text), ownText ? "scene text" : "You Killed Wrong Person");
        EXPECT_FALSE(watcher->level_comp);
        EXPECT_FALSE(watcher->failed_canvas->activeSelf());
        RunSeconds(1.05);
        EXPECT_TRUE(watcher->failed_canvas->activeSelf());
        EXPECT_FALSE(watcher->action_Camera->activeSelf());
        EXPECT_TRUE(watcher->top_bar->activeSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.00001f);
        // The time scale is global and the failed screen has just brought it near 0, so it is
        // restored before the next pass, which has a one-second wait of its own.
        engine::Time::SetTimeScale(1);
    }
}

using TutorialInnocent = OutcomeTest;

TEST_F(TutorialInnocent, NewPlayerKillingAnInnocentFailsTheTutorial) {
    struct Case {
        int mission, user, tutorialLvl1;
        bool fails;
    };
    // The tutorial fails only for mission 0 with both stored values at 0. Each other case changes
    // exactly one of the three, so every condition is shown to matter by itself.
    const std::vector<Case> cases = {
        {0, 0, 0, true}, {0, 1, 0, false}, {0, 0, 1, false}, {3, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "/" + std::to_string(c.user) + "/" +
                     std::to_string(c.tutorialLvl1));
        StartMission(c.mission, {{keys::user, c.user}, {keys::Tutorial_lvl1, c.tutorialLvl1}});
        engine::GameObject* setup = engine::GameObject::Create("Setup");
        // The object is switched off before the briefing is added, so it serves only to hold the
        // tutorial object. That is also why the static instance is set by hand below.
        setup->SetActive(false);
        auto* briefing = setup->AddComponent<game::mission_briefing_script>();
        briefing->tutorial_gameobject = engine::GameObject::Create("Tutorial");
        game::mission_briefing_script::instance = briefing;
        engine::GameObject* innocent = engine::GameObject::Create("Innocent");
        auto* holder = innocent->AddComponent<game::DamageManager>();
        // The watch sits on the same object as the damage holder, whose hp it follows.
        engine::Ref<game::FailDueToInnocentKill> watch =
            innocent->AddComponent<game::FailDueToInnocentKill>();
        // Two frames with the innocent alive must change nothing, which shows that the failure
        // below comes from the death.
        RunFrames(2);
        EXPECT_TRUE(watch->flag);
        EXPECT_FALSE(stat().flag_fail) << "alive";
        // Setting hp directly stands in for a hit; the watch reacts to the value, so no shot or
        // weapon is needed.
        holder->hp = 0;
        RunFrames(1);
        EXPECT_EQ(stat().flag_fail, c.fails);
        // The watch's flag drops when it has reported the death. In the cases that do not fail, it
        // stays up and the tutorial object stays visible.
        EXPECT_EQ(watch->flag, !c.fails);
        EXPECT_EQ(briefing->tutorial_gameobject->activeSelf(), !c.fails);
        // An innocent kill has a delay of 4 seconds, so the panel must be open by now if the
        // failure was accepted.
        RunSeconds(4.1);
        EXPECT_EQ(stat().FailPanel->activeSelf(), c.fails);
        if (c.fails) {
            EXPECT_EQ(Text(stat().FailReason), "你杀了一个无辜的人.");
        }
    }
}

}  // namespace
}  // namespace outcome_test
