// In the gameplay scene, every input source fires, zooms and looks exactly when a finger could
// use the matching on-screen control: never in the briefing, unzoomed, in the reload pause, while
// paused, after an innocent is hit, over the fail panel or during the bullet camera.
#include "app/modules.h"
#include "app/options.h"
#include "app/script.h"
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/window/platform_events.h"
#include "engine/window/screen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/runtime/time.h"
#include "shooting/aim/fps_input_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::PlatformEvent;
using Kind = PlatformEvent::Kind;

// Counts what the game's input reads, frame by frame.
class GateProbe : public engine::Behaviour {
    ENGINE_COMPONENT(GateProbe, engine::Behaviour)
public:
    int fireFrames = 0;
    float look = 0;
    void Update() override {
        // The || gives 0 or 1, so a frame in which the button is both newly pressed and held
        // counts once.
        fireFrames += engine::Input::GetButton("Fire1") || engine::Input::GetButtonDown("Fire1");
        // The absolute value keeps a movement left from cancelling an equal one right.
        look += std::abs(engine::Input::GetAxis("Mouse X"));
    }
    static void Reflect(engine::TypeBuilder<GateProbe>&) {}
};
ENGINE_REGISTER_COMPONENT(GateProbe)

constexpr const char* kRifle = "\"Player/Eyes/Weapons/Rifle 0 Mount/Tavrin\"";
constexpr const char* kReturningPlayer = "pref set user int 1\npref set Tutorial_lvl1 int 1\n";
constexpr const char* kBriefing = "wait 2.5\n";
// Leaves the briefing through its own Play button. Other scripts are appended to this one, so it
// has to end in ordinary play, still unzoomed.
constexpr const char* kPlaying = "wait 2.5\nclick \"Canvas/Briefing Panel/Play Button\"\nwait 1.5\n";
constexpr const char* kZoomed = "slider \"HUD Canvas/Slider\" 1\nwait 0.6\n";

// One row of the table: a script that brings the scene into a state, and whether firing, zooming
// and looking should then work.
struct Situation {
    const char* what;
    std::string script;
    bool fire, zoom, look;  // what a finger could do here
};

// Turns the view for 0.4 s ahead of the shots in the reload row. Shots that hit somebody are set
// up by other rows, with other answers expected.
const std::string kMiss = "axis \"Mouse X\" 1 0.4\n";

// The three answers are independent: unzoomed play refuses only fire, while the reload pause
// refuses fire and zoom but still lets the player look. The expect lines inside two of the scripts
// prove that the state was reached. A failed one throws a ScriptError, which this fixture does not
// catch, so the test fails instead of judging the wrong state.
const Situation kSituations[] = {
    {"zoomed in play", std::string(kPlaying) + kZoomed, true, true, true},
    {"in the briefing", kBriefing, false, false, false},
    {"unzoomed", kPlaying, false, true, true},
    {"in the reload pause",
     std::string(kPlaying) + kZoomed + kMiss + "press Fire1\nwait 1.2\npress Fire1\nwait 0.5\n" +
         "expect field static Gun Var1 == 0\n",
     false, false, true},
    {"paused", std::string(kPlaying) + kZoomed + "click \"TouchControls/Touch Canvas/Panel/Pause Button\"\nwait 0.5\n",
     false, false, false},
    {"after an innocent is hit", std::string(kPlaying) + kZoomed + "aim Concert-goer body\npress Fire1\nframes 3\n",
     false, false, true},
    {"over the fail panel",
     std::string(kPlaying) + kZoomed + "aim Concert-goer body\npress Fire1\nuntil active \"Canvas/Fail Panel\" 8\nwait 0.5\n",
     false, false, false},
    {"in the bullet camera",
     std::string(kPlaying) + kZoomed + "aim \"Hat Man\" head\npress Fire1\nframes 20\n" +
         "expect field static Gun dummyVar != 0\n",
     false, false, false},
};

class GameplayInputGates : public ::testing::Test {
protected:
    // Runs once per combination inside a single test, so it must itself undo what the previous
    // combination left: pointers, engine, input, prefs and analytics. The old engine is destroyed
    // before the new one is made, so the two never exist side by side.
    void Start(const std::string& script, int mission = 1) {
        engine::EventSystem::Current().CancelAll();
        engine.reset();
        engine::InputSystem::Current().Reset();
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::Screen::SetSize(1280, 720);
        engine::EventSystem::Current().CancelAll();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = KESTRUNE_CONTENT_DIR, .headless = true});
        app::Options options;
        options.headless = true;
        app::InstallModules(*engine, options, nullptr);
        // The mission is written after the prefs store is emptied, which would drop it, and before
        // the scene loads, so that the scene finds it there from the start.
        engine::Prefs::SetInt(game::keys::level_num, mission);
        engine::Prefs::SetInt(game::keys::level_num1, mission);
        engine->scenes().LoadNow(game::names::kMyLevelsSceneIndex);
        Play(std::string(kReturningPlayer) + script);
        // Added only after the script has played, so shots fired by the script itself are not
        // counted. Each Start makes a new probe with its counts at zero; the engine owns it, and
        // the pointer is stale once that engine is reset.
        probe = engine::GameObject::Create("Gate Probe")->AddComponent<GateProbe>();
    }
    ~GameplayInputGates() override {
        engine::EventSystem::Current().CancelAll();
        engine.reset();
        engine::InputSystem::Current().Reset();
    }
    // The player calls back whenever it needs a frame, and returning true lets it carry on. Play
    // returns when the whole script has run.
    void Play(const std::string& text) {
        app::ScriptPlayer(*engine, app::ParseScriptText(text, "gates.play"), [this] {
            engine->RunFrame();
            return true;
        }).Play();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Three frames follow each event, giving its effect time to reach the game. Two Queue calls in
    // a row therefore put a press and its release in different frames.
    void Queue(PlatformEvent e) {
        engine::PlatformEventQueue().push_back(e);
        Frames(3);
    }
    // Gives -1 when no slider is found. Repeated reads then compare equal, which the zoom checks
    // take as "no zoom happened".
    float Slider() const {
        engine::GameObject* go = engine::GameObject::Find("HUD Canvas/Slider");
        return go ? go->GetComponent<engine::Slider>()->value() : -1;
    }

    std::unique_ptr<engine::Engine> engine;
    GateProbe* probe = nullptr;
};

struct FireSource {
    const char* what;
    std::function<void(GameplayInputGates&)> fire;
};

TEST_F(GameplayInputGates, EverySourceFiresZoomsAndLooksOnlyWhenAFingerCould) {
    // Each source is handed both ways of acting, queueing a platform event and playing script
    // text, and uses the one it needs. The table itself then captures nothing from the fixture.
    const std::vector<std::pair<const char*, std::function<void(std::function<void(PlatformEvent)>, std::function<void(const std::string&)>)>>>
        fireSources = {
            {"script press", [](auto, auto play) { play("press Fire1\nframes 2\n"); }},
            {"left mouse button over the look pad",
             [](auto queue, auto) {
                 queue({.kind = Kind::MouseDown, .button = 0, .x = 320, .y = 360});
                 queue({.kind = Kind::MouseUp, .button = 0, .x = 320, .y = 360});
             }},
            {"left control key",
             [](auto queue, auto) {
                 queue({.kind = Kind::KeyDown, .key = engine::KeyCode::LeftControl});
                 queue({.kind = Kind::KeyUp, .key = engine::KeyCode::LeftControl});
             }},
            {"gamepad trigger",
             [](auto queue, auto) {
                 // A trigger is an axis, so it is pulled to 1 and then brought back to 0 to let
                 // go.
                 queue({.kind = Kind::GamepadAxisMoved, .axis = engine::GamepadAxis::RightTrigger, .value = 1});
                 queue({.kind = Kind::GamepadAxisMoved, .axis = engine::GamepadAxis::RightTrigger, .value = 0});
             }},
        };
    for (const Situation& situation : kSituations)
        for (const auto& [what, fire] : fireSources) {
            SCOPED_TRACE(std::string(what) + ", " + situation.what);
            // A fresh scene for each pair keeps a shot or zoom made by one source from changing
            // the state that the next one is judged in.
            Start(situation.script);
            fire([this](PlatformEvent e) { Queue(e); }, [this](const std::string& s) { Play(s); });
            // Only whether the button was seen matters, not for how many frames, since the sources
            // hold it for different times.
            EXPECT_EQ(probe->fireFrames > 0, situation.fire);

            const float zoom = Slider();
            // The wheel turns towards the side that has room: down when the slider is above 0, up
            // otherwise. At a slider value of 1 an upward turn could change nothing and would look
            // like a closed gate.
            Queue({.kind = Kind::MouseWheel, .dx = 0, .dy = zoom > 0 ? -1.0f : 1.0f});
            const float wheeled = Slider();
            Queue({.kind = Kind::MouseDown, .button = 1, .x = 640, .y = 360});
            Queue({.kind = Kind::MouseUp, .button = 1, .x = 640, .y = 360});
            EXPECT_EQ(wheeled != zoom, situation.zoom) << "wheel " << zoom << " -> " << wheeled;
            // The right button is compared with the value after the wheel, not the first one, so
            // that each control has to make a change of its own.
            EXPECT_EQ(Slider() != wheeled, situation.zoom) << "toggle " << wheeled << " -> " << Slider();

            // No button is down during these moves, so looking has to work from bare mouse
            // movement.
            for (int i = 0; i < 5; ++i) Queue({.kind = Kind::MouseMove, .x = 640, .y = 360, .dx = 30});
            EXPECT_EQ(probe->look > 0, situation.look);
        }
}

TEST_F(GameplayInputGates, TheFocusKeySlowsTimeFromTheFourthMissionAndAQuickClickStillFires) {
    Start("pref set Tutorial_lvl2 int 1\npref set Tutorial_lvl3 int 1\npref set level_complete int 3\n" +
              std::string(kPlaying) + kZoomed,
          3);
    ASSERT_TRUE(engine::GameObject::Find("HUD Canvas/Focus Button")->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The key stays down until the last line of the test, so the click below is made while time
    // runs at half speed.
    Queue({.kind = Kind::KeyDown, .key = engine::KeyCode::P});
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::P));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    // The desktop delivers a quick click's press and release inside one frame.
    auto* controls = engine::GameObject::Find("Player")->GetComponent<game::FPSInputController>();
    // Has to be true beforehand, or finding it false after the click would prove nothing.
    ASSERT_TRUE(controls->ShootButtonFlag);
    // Pushed straight into the queue without running a frame. The release joins it before Queue
    // runs its three frames, so both arrive together.
    engine::PlatformEventQueue().push_back({.kind = Kind::MouseDown, .button = 0, .x = 320, .y = 360});
    Queue({.kind = Kind::MouseUp, .button = 0, .x = 320, .y = 360});
    EXPECT_FALSE(controls->ShootButtonFlag) << "the click did not fire";
    Queue({.kind = Kind::KeyUp, .key = engine::KeyCode::P});
}

}  // namespace
