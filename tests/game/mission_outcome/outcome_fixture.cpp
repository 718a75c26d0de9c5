/*
 * Gives each test a content folder of its own and runs the engine on it without the real menu
 * scenes. The constructor writes the folder and empties the stored keys and the event log;
 * StartMission then stores the mission and starts an engine on the gameplay scene. Tests move time
 * on with RunFrames or RunSeconds and read the outcome from the scene, the keys and the log. Keys
 * and events outlive a second StartMission within one test, whereas the engine is replaced.
 */
#include "outcome_fixture.h"
#include "../mission_records.h"

#include "core/stored_keys.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace outcome_test {

namespace {
// A file that cannot be opened yields an empty string, which the constructor treats as fatal.
std::string ReadSource(const char* name) {
    std::ifstream in((std::filesystem::path(KESTRUNE_TESTS_DIR) / "game/mission_outcome") / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

OutcomeTest::OutcomeTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "outcome-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer. The failure aborts because gtest's ASSERT macros cannot be used in a constructor.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    WriteFile("scenes/build_list.json", R"({"scenes": [{"name": "Start", "file": "start.json"},
        {"name": "Splash", "file": "splash.json"}, {"name": "Menu Scene", "file": "menu.json"},
        {"name": "MyLevels", "file": "my_levels.json"}]})");
    WriteFile("scenes/start.json", R"({"name": "Start", "objects": []})");
    WriteFile("scenes/splash.json", R"({"name": "Splash", "objects": []})");
    WriteFile("scenes/menu.json", R"({"name": "Menu Scene", "objects": []})");
    const std::string scene = ReadSource("outcome_scene.json");
    if (scene.empty()) std::abort();
    WriteFile("scenes/my_levels.json", scene);
    engine::PrefsStore::ResetToInMemory();
    engine::AnalyticsLog::ResetToInMemory();
}

OutcomeTest::~OutcomeTest() {
    // The engine works on the content folder, so it is shut down before the folder is deleted.
    engine.reset();
    std::error_code ec;
    // remove_all does not follow symbolic links, so the linked mission records survive. The
    // error_code form reports failure without throwing from a destructor.
    std::filesystem::remove_all(content, ec);
}

void OutcomeTest::WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

void OutcomeTest::StartMission(int levelNum, const std::map<std::string, int>& keys) {
    engine::Prefs::SetInt(game::keys::level_num, levelNum);
    engine::Prefs::SetInt(game::keys::level_num1, levelNum);
    // Written last, so a test may override the two mission keys as well.
    for (const auto& [key, value] : keys) engine::Prefs::SetInt(key, value);
    engine.reset();  // one engine at a time: the next starts the run afresh
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    // Counted from zero, entry 3 of the build list is "MyLevels".
    engine->scenes().LoadNow(3);
    engine->RunFrame();
}

void OutcomeTest::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

void OutcomeTest::RunSeconds(double seconds) {
    // Rounded to the nearest frame at 60 per second: 0.15 s gives 9 frames. Truncating could lose
    // one when the product lands just below a whole number.
    RunFrames(static_cast<int>(std::lround(seconds * 60)));
}

// The reference is good only while the scene that owns the panel is loaded.
game::CompleteMissionAnimatedScore& OutcomeTest::score() const {
    return *stat().CompletePanel->GetComponent<game::CompleteMissionAnimatedScore>();
}

std::string OutcomeTest::ActiveSceneName() const {
    return engine::SceneManager::GetActiveScene().name();
}

std::vector<engine::AnalyticsEvent> OutcomeTest::EventsNamed(const std::string& name) const {
    std::vector<engine::AnalyticsEvent> out;
    for (const engine::AnalyticsEvent& e : Events())
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace outcome_test
