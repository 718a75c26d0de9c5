#pragma once
// A headless gameplay scene for the mission outcome: the controller "Tavrin Script" with its
// GameStat and EnemyCounter, the complete and fail panels and the canvases (outcome_scene.json),
// in a build list whose menu scene is empty, so that leaving and retrying can be watched.
#include "engine/platform/analytics.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "mission/complete_mission_animated_score.h"
#include "mission/enemy_counter.h"
#include "mission/game_stat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace outcome_test {

class OutcomeTest : public ::testing::Test {
  protected:
    OutcomeTest();
    ~OutcomeTest() override;

    // Stores "level_num" and "level_num1" = `levelNum` and the other keys given, then loads the
    // gameplay scene and runs its first frame.
    void StartMission(int levelNum, const std::map<std::string, int>& keys = {});
    void RunFrames(int n);
    void RunSeconds(double seconds);
    void WriteFile(const std::string& relative, const std::string& text);

    game::GameStat& stat() const { return *game::GameStat::instance; }
    game::EnemyCounter& counter() const { return *game::EnemyCounter::instance; }
    game::CompleteMissionAnimatedScore& score() const;
    static std::string Text(const engine::Ref<engine::Text>& text) { return text->text; }
    std::string ActiveSceneName() const;
    // The analytics events recorded so far, by name.
    std::vector<engine::AnalyticsEvent> Events() const {
        return engine::AnalyticsLog::Current().Events();
    }
    std::vector<engine::AnalyticsEvent> EventsNamed(const std::string& name) const;
    // Kills the mission's targets: lowers the count as each target's DecreaseCounter does.
    void KillTargets(int n) { counter().TotalEnemies -= n; }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace outcome_test
