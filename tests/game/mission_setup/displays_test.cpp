// The small displays: target line, stand point, statements and the story keeper.
#include "setup_fixture.h"

#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"

#include "engine/runtime/scene.h"
#include "engine/runtime/transform.h"
#include "engine/ui/text.h"
#include "mission/animated_text2.h"
#include "mission/animated_text3.h"
#include "mission/set_position_of_player.h"
#include "mission/showing_targer_text.h"
#include "mission/ui_text_type_writer.h"

using engine::GameObject;
using engine::Prefs;

namespace mission_setup_test {
namespace {

// Each test passes Load the object with the component it examines. The rest of the scene is fixed:
// a player, two spots and a line reading "kept".
class DisplaysTest : public SetupTest {
  protected:
    // `objects` is pasted after a comma as the end of the JSON list, so it must hold at least one
    // object and no trailing comma.
    void Load(int mission, const std::string& objects) {
        Prefs::SetInt("level_num", mission);
        Prefs::SetInt("level_num1", mission);
        WriteFile("scenes/displays.json", R"({"name": "Displays", "objects": [
            {"name": "Player"}, {"name": "Spot0", "position": [1, 0, 0]},
            {"name": "Spot1", "position": [4, 5, 6], "rotation": [0, 90, 0]},
            {"name": "Line", "components": [{"type": "Text", "text": "kept"}]},
            )" + objects + "]}");
        // The old engine is gone before the new one is built; assigning directly would have both
        // alive for a moment.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
        engine->scenes().LoadFileNow(content / "scenes/displays.json");
        // The tests run no further frames, so the component must have done its work within this
        // one.
        Frames(1);
    }
    static std::string Line() { return Find("Line")->GetComponent<engine::Text>()->text; }
};

// Mission 1 must pick the second entry and mission 0 the first, so the index counts from zero.
TEST_F(DisplaysTest, TargetLineAndStatementsFollowTheMission) {
    Load(
        1,
        R"({"name": "S", "components": [{"type": "ShowingTargerText", "TargetText": "Line", "Texts": ["t0", "t1"]}]})");
    EXPECT_EQ(Line(), "t1");
    Load(0, R"({"name": "S", "components": [{"type": "AnimatedText2", "text_short_desp": "Line",
                "MissionStateMent": ["m0", "m1"]}]})");
    EXPECT_EQ(Line(), "m0");
    Load(4,
         R"({"name": "S", "components": [{"type": "AnimatedText3", "mission_briefing": "Line"}]})");
    auto* statements = Find("S")->GetComponent<game::AnimatedText3>();
    // The scene object lists no statements, yet the component ends up with 37, indices 0 to 36.
    EXPECT_EQ(statements->MissionStateMent.size(), 37u);
    EXPECT_EQ(Line(), "消灭<color=#FF0000>屋顶上的恐怖分子</color>。");
    // The scene names just mission_briefing; text_desp must end up as the Text on that same
    // object.
    EXPECT_EQ(statements->text_desp.Get(), Find("Line")->GetComponent<engine::Text>());
}

// Index 5 is past a table of one entry. The line must keep "kept" instead of turning empty, and
// the error must name both the index and the table's size.
TEST_F(DisplaysTest, ShortTablesAreReportedAndLeaveTheTextAlone) {
    engine::log::Capture log(engine::log::Level::Error);
    Load(
        5,
        R"({"name": "S", "components": [{"type": "ShowingTargerText", "TargetText": "Line", "Texts": ["t0"]}]})");
    EXPECT_EQ(Line(), "kept");
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || line.text.find("mission index 5 (Texts has 1)") != std::string::npos;
    EXPECT_TRUE(named);
}

// Spot0 has another position and no turn, so a wrong index would fail both checks.
TEST_F(DisplaysTest, PlayerMovesToTheMissionsStandPoint) {
    Load(1, R"({"name": "S", "components": [{"type": "SetPositionOfPlayer", "player": "Player",
                "LevelPositions": ["Spot0", "Spot1"]}]})");
    const engine::Transform& player = *Find("Player")->transform();
    EXPECT_NEAR(engine::Vec3::Distance(player.position(), {4, 5, 6}), 0, 1e-5f);
    EXPECT_NEAR(player.eulerAngles().y, 90, 1e-3f);
}

TEST_F(DisplaysTest, StoryKeeperTakesItsTextAndClearsIt) {
    Load(
        0,
        R"({"name": "Story", "components": [{"type": "Text", "text": "从前"}, {"type": "UITextTypeWriter"}]})");
    auto* keeper = Find("Story")->GetComponent<game::UITextTypeWriter>();
    // The story is copied before the display is emptied; in the other order it would be lost.
    EXPECT_EQ(keeper->story, "从前");
    EXPECT_EQ(Find("Story")->GetComponent<engine::Text>()->text, "");
}

}  // namespace
}  // namespace mission_setup_test
