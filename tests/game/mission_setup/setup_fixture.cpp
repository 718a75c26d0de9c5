/*
 * Builds, runs and removes the small gameplay world that the mission set-up tests share. The level
 * templates, the scene and the rifle clip are JSON strings that LoadGameplay writes to a temporary
 * folder, from which a new engine then loads them. The constructor prepares just the folder and
 * the shared state, so there is no engine to run frames on until LoadGameplay has been called.
 * Stored preferences are reset in the constructor and not in LoadGameplay, which lets a test
 * choose its mission first and load afterwards.
 */
#include "setup_fixture.h"
#include "../mission_records.h"

#include "../scene_path.h"

#include "engine/runtime/scene.h"
#include "engine/runtime/scene_manager.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/input/look_pad.h"
#include "engine/render/camera.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/target_indicator.h"
#include "engine/ui/text.h"
#include "mission/animated_text2.h"
#include "mission/animated_text3.h"
#include "mission/briefing_cam_work.h"
#include "mission/enemy_counter.h"
#include "mission/level_loading.h"
#include "mission/mission_briefing_script.h"
#include "mission/mission_initial_work.h"
#include "mission/set_position_of_player.h"
#include "mission/showing_targer_text.h"
#include "mission/ui_text_type_writer.h"
#include "shooting/rifle/gun.h"

#include <cstdlib>
#include <fstream>

namespace mission_setup_test {

namespace {

// One template (its paths start at the object that holds the field): the three fixed children, two
// people (the target first) with their indicators, a prop that freezes with the level.
constexpr const char* kLevelTemplate = R"({"name": "Level_Test",
  "components": [{"type": "mission_initial_work", "objects_of_levels": ["./Props/Crate"],
                  "humans": ["./Characters/Target", "./Characters/Walker"], "indicator_bool": true,
                  "indicator": [null]}],
  "children": [
    {"name": "CamStart", "position": [0, 10, -20]},
    {"name": "CamTarget", "position": [0, 0, 30]},
    {"name": "Vantage", "position": [5, 20, -40], "rotation": [10, 30, 0]},
    {"name": "Characters", "children": [
      {"name": "Target", "components": [{"type": "Animator"}],
       "children": [{"name": "TargetMarker", "active": false}]},
      {"name": "Walker", "components": [{"type": "Animator"}],
       "children": [{"name": "WalkerMarker", "active": false}]}]},
    {"name": "Props", "children": [{"name": "Crate"}]}]})";

// A template without its vantage point.
constexpr const char* kShortTemplate = R"({"name": "Level_Short",
  "components": [{"type": "mission_initial_work"}],
  "children": [{"name": "CamStart"}, {"name": "CamTarget"}]})";

// One second long and without curves: it takes up time like a real clip but moves nothing. Both
// rifle objects use it for their start and reload animations.
constexpr const char* kClip = R"({"length": 1, "wrapMode": "once", "curves": []})";

// The extra text lands inside the last component, right after the look_touch_pad field, so it must
// be empty or start with a comma. The closing brackets after it end the component, the component
// list, the controller, the object list and the scene. A test may repeat a field that is already
// there: the typewriter timing test passes short_briefing_strings again and relies on the later
// value being used. Levels and the three string lists run in parallel, with entries 0 and 1 using
// the full template and entry 2 the one without a vantage point.
std::string Scene(const std::string& controllerExtra) {
    return std::string(R"({"name": "MyLevels", "objects": [
  {"name": "Player", "position": [1, 2, 3]},
  {"name": "FPSCamera", "components": [{"type": "Camera"}]},
  {"name": "GunViewCamera"},
  {"name": "BriefingCamera", "components": [{"type": "Camera"}, {"type": "briefing_cam_work"}]},
  {"name": "Rifle0Animation", "tag": "gun_used2", "components": [{"type": "Animation", "playAutomatically": false,
     "clips": [{"name": "StartGunAnimation", "clip": "rifle_clip"}, {"name": "Reload", "clip": "rifle_clip"}]}]},
  {"name": "Rifle", "tag": "gun_used", "components": [{"type": "Gun", "enabled": false},
     {"type": "Animation", "playAutomatically": false,
      "clips": [{"name": "StartGunAnimation", "clip": "rifle_clip"}, {"name": "Reload", "clip": "rifle_clip"}]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Briefing", "children": [
      {"name": "Number", "components": [{"type": "Text"}]},
      {"name": "Short", "components": [{"type": "Text"}]},
      {"name": "Detail", "components": [{"type": "Text"}]}]},
    {"name": "Target Text", "active": false, "components": [{"type": "Text"}]},
    {"name": "ZoomSlider", "components": [{"type": "Slider"}]},
    {"name": "SliderButton"},
    {"name": "Pause"},
    {"name": "LookPad", "components": [{"type": "LookPad"}]},
    {"name": "Fire"},
    {"name": "Scope"},
    {"name": "ReloadSound", "active": false},
    {"name": "Ammo", "components": [{"type": "Text"}]},
    {"name": "White", "components": [{"type": "Image", "color": [1, 1, 1, 1]}]},
    {"name": "Icons", "children": [{"name": "I0", "active": false}, {"name": "I1", "active": false},
                                   {"name": "I2", "active": false}, {"name": "I3", "active": false}]},
    {"name": "Indicators", "components": [{"type": "TargetIndicatorOverlay"}]}]},
  {"name": "Touch", "components": [{"type": "Canvas"}]},
  {"name": "ActionCamera"},
  {"name": "Tavrin Script", "components": [
    {"type": "EnemyCounter"},
    {"type": "level_loading", "whiteScreen": "HUD/White", "touch_canvas": "Touch", "action_Camera": "ActionCamera",
     "pause_btn": "HUD/Pause", "ammo_white": ["HUD/Icons/I0", "HUD/Icons/I1", "HUD/Icons/I2", "HUD/Icons/I3"],
     "FireButton": "HUD/Fire", "ZoomSlider": "HUD/ZoomSlider", "MyScope": "HUD/Scope",
     "ReloadSound": "HUD/ReloadSound", "ammos": "HUD/Ammo"},
    {"type": "mission_briefing_script", "player": "Player",
     "Levels": ["test_level", "test_level", "short_level"],
     "briefing_panel": "HUD/Briefing", "mission_number_text": "HUD/Briefing/Number",
     "mission_short_briefing": "HUD/Briefing/Short", "mission_detail_briefing": "HUD/Briefing/Detail",
     "short_briefing_strings": ["s0", "s1", "s2"],
     "detail_briefing_strings": ["d0", "d1", "d2"],
     "Texts_target": ["t0", "t1", "t2"], "TargetText": "HUD/Target Text",
     "fps_camera": "FPSCamera", "GunViewCamera": "GunViewCamera", "enemy_focus_camera": "BriefingCamera",
     "ZoomSlider": "HUD/ZoomSlider", "SliderButton": "HUD/SliderButton", "pause_btn": "HUD/Pause",
     "look_touch_pad": "HUD/LookPad")") +
           controllerExtra + "}]}]}";
}

// Names every component type the fixture scenes use, so that their registrations are linked in
// even where the component libraries are not linked whole.
void RegisterSceneTypes() {
    // The body is empty on purpose, since naming StaticType() is what counts. A linker takes an
    // object file out of a static library when something refers to it; without that reference the
    // type's registration could be left out and the scene could not create the component. A
    // component type newly used in the JSON belongs in this list too.
    for ([[maybe_unused]] const engine::TypeInfo* type :
         {&engine::Camera::StaticType(),
          &engine::Animation::StaticType(),
          &engine::Animator::StaticType(),
          &engine::Canvas::StaticType(),
          &engine::Text::StaticType(),
          &engine::Image::StaticType(),
          &engine::Slider::StaticType(),
          &engine::TargetIndicatorOverlay::StaticType(),
          &engine::LookPad::StaticType(),
          &game::Gun::StaticType(),
          &game::EnemyCounter::StaticType(),
          &game::mission_briefing_script::StaticType(),
          &game::mission_initial_work::StaticType(),
          &game::level_loading::StaticType(),
          &game::briefing_cam_work::StaticType(),
          &game::ShowingTargerText::StaticType(),
          &game::SetPositionOfPlayer::StaticType(),
          &game::AnimatedText2::StaticType(),
          &game::AnimatedText3::StaticType(),
          &game::UITextTypeWriter::StaticType()}) {
    }
}

}  // namespace

// Leaves the engine null, so a test can still write files and set preferences before LoadGameplay
// starts anything.
SetupTest::SetupTest() {
    RegisterSceneTypes();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mission-setup-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the calls below see the final folder name. A
    // failure aborts, as fatal gtest assertions are not allowed in constructors.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "prefabs");
    // Keeps preferences in memory and starts them empty, so that one test's mission number cannot
    // leak into the next.
    engine::PrefsStore::ResetToInMemory();
    engine::StaticFields::Instance().ResetAll();
}

SetupTest::~SetupTest() {
    // The engine is destroyed while its content folder still exists. Errors from the delete go
    // into ec, because a destructor must not throw.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

// Creates missing parent folders first, since ofstream does not; folders that already exist are no
// error. The temporary stream closes at the end of its statement, so the file is complete when the
// function returns.
void SetupTest::WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

// May be called again within a test: the files are overwritten and the engine is replaced, while
// the stored preferences stay as they are.
void SetupTest::LoadGameplay(const std::string& controllerExtra) {
    WriteFile("levels/test_level.json", kLevelTemplate);
    WriteFile("levels/short_level.json", kShortTemplate);
    WriteFile("anim/clips/rifle_clip.json", kClip);
    WriteFile("scenes/gameplay.json", Scene(controllerExtra));
    // A scene's index is its place in this list, so MyLevels must stay fourth to match LoadNow(3)
    // below. The entries before it are empty scenes that hold the places, two of them sharing one
    // file.
    WriteFile("scenes/build_list.json", R"({"scenes": [{"name": "Start", "file": "empty.json"},
        {"name": "Splash", "file": "empty.json"}, {"name": "Menu Scene", "file": "menu.json"},
        {"name": "MyLevels", "file": "gameplay.json"}]})");
    WriteFile("scenes/empty.json", R"({"name": "Start", "objects": []})");
    WriteFile("scenes/menu.json", R"({"name": "Menu Scene", "objects": []})");
    // The old engine goes before the static fields are cleared; the other way round, its teardown
    // could still write to fields that the new scene is about to use.
    engine.reset();
    engine::StaticFields::Instance().ResetAll();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    // Drops input left over from a previous run. The module gets empty bindings, so input comes
    // from what a test feeds in.
    engine::InputSystem::Current().Reset();
    engine->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
    engine->AddModule(std::make_unique<engine::AnimationModule>());
    // Loaded after the modules are added, so that they are in place for the scene's objects. No
    // frame is run here; the first one is left to the test.
    engine->scenes().LoadNow(3);
}

// The tolerance absorbs rounding in the summed frame times. Sixty frames of 1/60 s may add up to
// slightly less than 1.0, and a plain comparison would then run a sixty-first. If the time has
// already passed, no frame runs.
void SetupTest::RunUntil(double seconds) {
    while (Now() + 1e-6 < seconds) engine->RunFrame();
}

// Kept in double, because a float near 100 s moves in steps of about 0.000008, coarser than the
// tolerance used in RunUntil.
double SetupTest::Now() const {
    return engine::Time::timeAsDouble();
}

// Does not return null, so callers such as Active can use the result directly. ADD_FAILURE records
// the missing path but does not stop the test, hence the throw after it.
engine::GameObject* SetupTest::Find(const std::string& path) {
    if (engine::GameObject* found = game_tests::ObjectAtPath(path)) return found;
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("no object " + path);
}

}  // namespace mission_setup_test
