// The coach of a new player's first mission: when it stays idle, the order and timing of its
// steps, what each step waits for, and its typed captions.
#include "characters/tutorial_level.h"
#include "core/stored_keys.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/input/look_pad.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::TutorialLevel;
// Runs the tutorial coach in a real engine, with preferences and analytics held in memory, and
// watches which controls it shows and which events it reports. Start stores the mission and
// player, builds the controls, wires them to a disabled coach, then enables it and notes the time.
// RunTo measures from that moment, while Frames and UntilPhysicsStep move on from wherever the
// clock stands. The coach's flag falls when the zoom step is done, and flag_ray stays up while it
// waits for the view to meet the target. Caption typing is tested separately, on a coach that is
// otherwise idle.
constexpr double kFrame = 1.0 / 60;
namespace keys = game::keys;

// The controls and overlay the coach drives, a view camera, the target 20 m ahead and a wall to
// its right.
class Coach : public ::testing::Test {
  protected:
    Coach() {
        // Preferences, the analytics log and static fields are shared by the whole process, so
        // they are emptied before the engine starts and nothing carries over from an earlier test.
        engine::PrefsStore::ResetToInMemory();
        engine::AnalyticsLog::ResetToInMemory();
        engine::StaticFields::Instance().ResetAll();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        engine->AddModule(std::make_unique<engine::InputModule>(engine::Bindings{}));
        engine->AddModule(std::make_unique<engine::PhysicsWorld>());
    }
    ~Coach() override {
        engine.reset();
        // The input state is still there after the engine has gone, so it needs its own reset.
        engine::InputSystem::Current().Reset();
    }

    static engine::GameObject* Make(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    static engine::GameObject* Solid(const std::string& name, const char* tag, engine::Vector3 at) {
        engine::GameObject* go = Make(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        return go;
    }

    // Starts mission `levelNum` for a player whose "user" is `user`, with the controls as the
    // briefing leaves them and the coach enabled.
    void Start(int levelNum, int user, bool padLocked = true) {
        // The coach works for mission 0 with user 0 and stays idle in the other combinations
        // tested, so both values are stored before it is enabled.
        engine::Prefs::SetInt(keys::level_num, levelNum);
        engine::Prefs::SetInt(keys::user, user);
        view = Make("View");
        view->SetTag("MainCamera");
        view->AddComponent<engine::Camera>();
        // The view is left unturned at the origin, so this target is straight ahead from the first
        // frame. Tests that need the ray to miss it must turn the view first.
        Solid("Target", "floor", {0, 0, 20});
        Solid("Wall", "Untagged", {10, 0, 20});
        sliderObject = Make("Slider");
        slider = sliderObject->AddComponent<engine::Slider>();
        // With a maximum of 1, a slider value of 1 means full zoom in the tests.
        slider->SetMaxValue(1);
        pad = Make("Look Pad")->AddComponent<engine::LookPad>();
        pad->SetLocked(padLocked);
        // Whatever the coach is meant to reveal begins inactive, so finding it active later proves
        // that the coach showed it.
        overlay = Make("Overlay", false);
        rotation = Make("Rotation Object");
        stealthButton = Make("Stealth Button");
        fireButton = Make("Fire Button");
        hand = Make("Hand", false);
        fireArrow = Make("Fire Arrow", false);
        stealthArrow = Make("Stealth Arrow", false);
        stealthText = Make("Stealth Text", false);
        scope = Make("Scope", false);
        // The captions say pull the slider, drag and open fire, in the order of the steps. Their
        // positions are the indices given to play_text_anim_fun, and the first carries colour
        // markup.
        for (const char* caption : {"拉动<color=#FF0000>滑块</color>", "拖动", "开火"}) {
            captions.push_back(
                Make(std::string("Caption ") + caption)->AddComponent<engine::Text>());
            captions.back()->SetText(caption);
        }

        engine::GameObject* holder = Make("Tavrin Script");
        coach = holder->AddComponent<TutorialLevel>();
        // Kept off while its fields are filled in, so that it does not start with its controls
        // still unset.
        coach->SetEnabled(false);
        coach->ObjectOfTutorial = overlay;
        coach->RotationObject = rotation;
        coach->Slider = sliderObject;
        coach->StealthButton = stealthButton;
        coach->FireButton = fireButton;
        coach->Hand = hand;
        coach->StealthText = stealthText;
        coach->StealthArrow = stealthArrow;
        coach->ZoomImage = scope;
        coach->FireArrow = fireArrow;
        coach->look_touch_pad = pad->gameObject();
        for (engine::Text* t : captions) coach->texts_of_aniamtions.emplace_back(t);
        engine::Physics::SyncTransforms();
        engine->RunFrame();
        coach->SetEnabled(true);
        engine->RunFrame();  // the coach starts
        // Taken after the coach's first frame. The delays the tests check, such as 0.2 s and 1.5
        // s, count from here.
        startedAt = engine::Time::timeAsDouble();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Runs until `seconds` have passed since the coach started. A delay may end a frame late (the
    // sum of frame times rounds), so checks look a frame before and a frame after.
    void RunTo(double seconds) {
        while (engine::Time::timeAsDouble() - startedAt + 1e-6 < seconds) engine->RunFrame();
    }
    // Runs frames up to and including the next one with a physics step.
    void UntilPhysicsStep() {
        // fixedTime stands still on a frame without a physics step, so an exact comparison with
        // the earlier value is enough to notice the next step.
        const float before = engine::Time::fixedTime();
        while (engine::Time::fixedTime() == before) engine->RunFrame();
    }
    // Turns the view on the spot to face a world position. It does not move the camera, so the
    // direction is worked out from wherever the eye is now.
    void Look(engine::Vector3 at) {
        const engine::Vector3 eye = view->transform()->position();
        view->transform()->SetRotation(engine::Quat::LookRotation(at - eye));
    }
    // Names in the order they were reported, without their fields. Tests that care about the
    // fields read the log directly.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : engine::AnalyticsLog::Current().Events())
            names.push_back(e.name);
        return names;
    }

    std::unique_ptr<engine::Engine> engine;
    double startedAt = 0;
    // Borrowed pointers to objects living in the engine's scene. Start overwrites them, so after a
    // second Start they refer to the newest set.
    engine::GameObject* view = nullptr;
    engine::GameObject* sliderObject = nullptr;
    engine::Slider* slider = nullptr;
    engine::LookPad* pad = nullptr;
    engine::GameObject *overlay = nullptr, *rotation = nullptr, *stealthButton = nullptr,
                       *fireButton = nullptr, *hand = nullptr, *fireArrow = nullptr,
                       *stealthArrow = nullptr, *stealthText = nullptr, *scope = nullptr;
    std::vector<engine::Text*> captions;
    TutorialLevel* coach = nullptr;
};

TEST_F(Coach, StaysIdleForAReturningPlayerAndInOtherMissions) {
    struct Case {
        const char* what;
        int levelNum, user;
        bool padLocked;
    };
    for (const Case& c : {Case{"returning player, first mission", 0, 1, false},
                          Case{"new player, another mission", 3, 0, false},
                          Case{"new player, another mission, pad locked", 3, 0, true}}) {
        SCOPED_TRACE(c.what);
        engine::AnalyticsLog::Current().ClearEvents();
        // Start appends to this list, so without clearing it captions[0] would still be the first
        // case's caption.
        captions.clear();
        Start(c.levelNum, c.user, c.padLocked);
        scope->SetActive(true);
        slider->SetValue(1);  // full zoom with the scope up: the coach's cue, were it coaching
        // Four seconds is well past the 2.0 s at which a working coach has brought out the slider
        // and the hand.
        RunTo(4);
        EXPECT_EQ(TutorialLevel::instance.Get(), coach);
        EXPECT_EQ(pad->IsLocked(), c.padLocked);
        EXPECT_TRUE(sliderObject->activeSelf());
        EXPECT_TRUE(fireButton->activeSelf());
        EXPECT_TRUE(rotation->activeSelf());
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(hand->activeSelf());
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(captions[0]->text, "拉动<color=#FF0000>滑块</color>");
    }
}

TEST_F(Coach, ShowsOneControlAtATimeAndReportsEachStep) {
    // The pad begins unlocked here, so the lock seen next is the coach's own doing.
    Start(0, 0, false);
    EXPECT_TRUE(pad->IsLocked());
    // The controls vanish at 0.2 s, the overlay appears at 1.5 s, and the slider follows with the
    // hand at 2.0 s. Each moment is checked from both sides, one frame early and one frame late.
    RunTo(0.2 - kFrame);
    EXPECT_TRUE(fireButton->activeSelf());
    RunTo(0.2 + kFrame);
    for (engine::GameObject* hidden : {rotation, sliderObject, stealthButton, fireButton})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    RunTo(1.5 - kFrame);
    EXPECT_FALSE(overlay->activeSelf());
    RunTo(1.5 + kFrame);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(sliderObject->activeSelf());
    RunTo(2.0 - kFrame);
    EXPECT_FALSE(sliderObject->activeSelf());
    RunTo(2.0 + kFrame);
    EXPECT_TRUE(sliderObject->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(Events(), std::vector<std::string>{"Level_1_zoom_v34"});
    EXPECT_EQ(engine::AnalyticsLog::Current().Events()[0].fields,
              (engine::AnalyticsFields{{"zoom", 1}}));

    // Full zoom counts only while the scope picture is up, in the same frame.
    slider->SetValue(1);
    Frames(30);
    EXPECT_TRUE(coach->flag);
    // The slider must come down before the scope goes up, otherwise both conditions would hold at
    // once and the step would end too soon.
    slider->SetValue(0);
    scope->SetActive(true);
    Frames(30);
    EXPECT_TRUE(coach->flag);
    slider->SetValue(1);
    Frames(1);
    EXPECT_FALSE(coach->flag);
    EXPECT_TRUE(coach->flag_ray);
    // The zoom step is over, but the pad stays locked until the drag step begins 0.1 s later.
    EXPECT_TRUE(pad->IsLocked());
    // Six frames make exactly 0.1 s, and the seventh allows for a delay that ends a frame late.
    Frames(7);  // 0.1 s on
    EXPECT_FALSE(pad->IsLocked());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(sliderObject->activeSelf());
    EXPECT_TRUE(rotation->activeSelf());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Level_1_zoom_v34", "Level_1_aim_v34"}));

    // Scenery keeps the fire step away; the first physics step with the target ahead brings it.
    Look({10, 0, 20});
    // A full second with the view on the wall, whose tag is Untagged, leaves the coach waiting.
    Frames(60);
    EXPECT_FALSE(fireButton->activeSelf());
    EXPECT_TRUE(coach->flag_ray);
    Look({0, 0, 20});
    UntilPhysicsStep();
    EXPECT_TRUE(fireButton->activeSelf());
    EXPECT_TRUE(fireArrow->activeSelf());
    EXPECT_FALSE(rotation->activeSelf());
    EXPECT_FALSE(coach->flag_ray);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Level_1_zoom_v34", "Level_1_aim_v34",
                                                  "Level_1_shoot_v34"}));

    // Each step happens once.
    slider->SetValue(0);
    // The zoom cue is played again from the start, with the scope still up, and must add no fourth
    // event.
    Frames(2);
    slider->SetValue(1);
    Frames(60);
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(Coach, TheFireStepFollowsTheDragStepEvenWithTheViewOnTheTarget) {
    Start(0, 0);
    RunTo(2.1);
    scope->SetActive(true);
    slider->SetValue(1);
    // Three frames are 0.05 s, half of the 0.1 s before the drag step. The view is already on the
    // target, so a fire step that did not wait its turn would show here. Ten more frames bring the
    // total to about 0.22 s, enough for both steps.
    Frames(3);  // physics steps before the drag step has been shown
    EXPECT_FALSE(fireButton->activeSelf());
    Frames(10);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Level_1_zoom_v34", "Level_1_aim_v34",
                                                  "Level_1_shoot_v34"}));
    EXPECT_FALSE(rotation->activeSelf());
}

TEST_F(Coach, FocusStepSwapsTheControlsForItsArrowAndText) {
    Start(0, 0);
    RunTo(2.1);
    // The coach hid this button at 0.2 s. It is shown again so that finding it hidden afterwards
    // can be credited to StealthOn.
    fireButton->SetActive(true);
    coach->StealthOn();
    EXPECT_FALSE(sliderObject->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(fireButton->activeSelf());
    EXPECT_TRUE(stealthArrow->activeSelf());
    EXPECT_TRUE(stealthText->activeSelf());
    // This event is compared whole, name and fields together, because its name does not mention
    // the step and the stealth field tells it apart.
    EXPECT_EQ(engine::AnalyticsLog::Current().Events().back(),
              (engine::AnalyticsEvent{"Level_1_v34", {{"stealth", 1}}}));
}

// Each change of a caption's text, with the time since the first.
std::vector<std::pair<double, std::string>> Typed(engine::Engine& e, const engine::Text& caption,
                                                  double seconds) {
    // Typing puts up the first letter during the call that starts it, so the text found on entry
    // already counts as the change at time 0.
    std::vector<std::pair<double, std::string>> changes{{0, caption.text}};
    const double from = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() - from < seconds) {
        e.RunFrame();
        // Frames on which the text stays the same add nothing, so the list has one entry for each
        // visible change.
        if (caption.text != changes.back().second)
            changes.emplace_back(engine::Time::timeAsDouble() - from, caption.text);
    }
    return changes;
}

TEST_F(Coach, TypesACaptionALetterEveryWaitWithColourBlocksALetterAtATime) {
    Start(3, 1);  // an idle coach still types on request
    Frames(1);
    captions[1]->SetText("<color=#FF0000>AB</color>C");
    coach->play_text_anim_fun(1);
    const auto changes = Typed(*engine, *captions[1], 0.5);
    // Each coloured letter is wrapped in its own pair of tags, so the caption is complete markup
    // at every stage. A shows at once, B after 0.05 s, and C at 0.15 s instead of 0.10 s.
    const std::vector<std::string> texts = {"<color=#FF0000>A</color>",
                                            "<color=#FF0000>A</color><color=#FF0000>B</color>",
                                            "<color=#FF0000>A</color><color=#FF0000>B</color>C"};
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(changes.size(), texts.size());
    const double at[] = {0, 0.05, 0.15};  // one more wait after the coloured run
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(changes[i].second, texts[i]) << i;
        EXPECT_NEAR(changes[i].first, at[i], 1.0 / 60 + 1e-6) << i;
    }
}

TEST_F(Coach, ANewCaptionAbandonsTheOneBeingTyped) {
    Start(3, 1);
    Frames(1);
    captions[0]->SetText("abcdef");
    captions[1]->SetText("xyz");
    coach->play_text_anim_fun(0);
    // Six frames are 0.1 s, two waits of 0.05 s, so b and c have joined the a shown at the start.
    Frames(6);  // two more letters
    const std::string left = captions[0]->text;
    EXPECT_EQ(left, "abc");
    coach->play_text_anim_fun(1);
    EXPECT_EQ(captions[1]->text, "x");
    // One second would be ample for the three letters still owing to the first caption, so an
    // unchanged text shows that its typing really stopped.
    Frames(60);
    EXPECT_EQ(captions[0]->text, left);
    EXPECT_EQ(captions[1]->text, "xyz");
    EXPECT_EQ(coach->text_to_animate.Get(), captions[1]);
}

}  // namespace
