// The mission intro (hand, freeze until a touch, the rifle comes up) and the menu turntables.
#include "aim_world.h"

#include "characters/tutorial_level.h"
#include "core/stored_keys.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/runtime/transform.h"
#include "engine/ui/graphic.h"
#include "shooting/aim/gun_rotatation.h"
#include "shooting/aim/hand_animation_script.h"
#include "shooting/aim/rotate_object.h"
#include "shooting/aim/set_time_scale_to_one_on_slider.h"

namespace aim_test {
namespace {

using engine::Time;
using game::HandAnimationScript;

// Runs the mission intro, the touch that ends its freeze and two turntables frame by frame, and
// checks what the player would see. Build stores the settings, assembles the scene under an
// inactive holder and activates it last, so it has to come first in each Intro test. From there
// control passes from the hand clip to a freeze at time scale 0, to SetTimeScaleOne, and two
// seconds later to the rifle. SliderTouch drives the release through queued touches and physics
// instead. The time scale is shared by the whole engine, so the tests read it as the sign of
// freeze and release.
class Intro : public AimWorld {
  protected:
    // Both arguments end up in the stored settings; rifle also picks the tag of the model, which
    // must agree with the stored rifle for the intro to find the model it raises.
    void Build(int rifle, int tutorial) {
        // The clips have a length but no curves: these tests ask only whether a clip is playing
        // and how fast, not what it moves.
        WriteFile("anim/clips/hand.json", R"({"length": 3, "wrapMode": "once", "curves": []})");
        WriteFile("anim/clips/rifle_up.json", R"({"length": 1, "wrapMode": "once", "curves": []})");
        engine::Prefs::SetInt(game::keys::level_num, 1);
        engine::Prefs::SetInt(game::keys::gun, rifle);
        engine::Prefs::SetInt(game::keys::Tutorial, tutorial);

        handCamera = Child(nullptr, "Hand Camera");
        hand = Child(nullptr, "Hand");
        handAnim = hand->AddComponent<engine::Animation>();
        // With automatic play off, a playing clip later proves that the intro started it.
        handAnim->playAutomatically = false;
        handAnim->clips = {{"HandAnimation", engine::Asset<engine::AnimationClip>("hand")}};
        // Objects the intro must show start inactive and controls it must unlock start locked, so
        // each later expectation needs a real change to pass.
        gunViewCamera = Child(nullptr, "GunView Camera", false);
        circle = Child(nullptr, "Slide Circle");
        circle->AddComponent<engine::TweenPosition>()->SetEnabled(false);
        shade = Child(nullptr, "Black Shade", false);
        tap = Child(nullptr, "Tap Anywhere", false);
        target = Child(nullptr, "Target Image");
        target->AddComponent<engine::Image>();
        slideButton = Child(nullptr, "Slide Button")->AddComponent<engine::Button>();
        slideButton->SetInteractable(false);
        zoomSlider = Child(nullptr, "Slider")->AddComponent<engine::Slider>();
        zoomSlider->SetInteractable(false);
        rifleModel = Child(nullptr, "Rifle Model");
        // Rifle 0 has its own tag; other numbers share the second one, so Build(2, 1) makes a
        // model tagged gun_used.
        rifleModel->SetTag(rifle == 0 ? "gun_used2" : "gun_used");
        rifleAnim = rifleModel->AddComponent<engine::Animation>();
        rifleAnim->playAutomatically = false;
        rifleAnim->clips = {
            {"StartGunAnimation", engine::Asset<engine::AnimationClip>("rifle_up")}};

        // The holder stays inactive while its components are added and wired, so the intro does
        // not wake up with null references.
        engine::GameObject* holder = Child(nullptr, "Intro", false);
        coach = holder->AddComponent<game::TutorialLevel>();
        coach->SetEnabled(false);
        intro = holder->AddComponent<HandAnimationScript>();
        intro->HandAnimationCamera = handCamera;
        intro->HandAnimationObject = hand;
        intro->GunViewCamera = gunViewCamera;
        intro->SlideCircle = circle;
        intro->BlackShade = shade;
        intro->TapAnywhere = tap;
        intro->TargetImage = target;
        intro->SlideButton = slideButton;
        intro->ZoomSlider = zoomSlider;
        // With the stored level at 1, the tests expect the second entry, target2.
        intro->ImagesOfTarget = {engine::Asset<engine::Texture>("target1"),
                                 engine::Asset<engine::Texture>("target2")};
        // Activation must follow the last assignment; the frame after it lets the components
        // start.
        holder->SetActive(true);
        Frames(1);
    }

    engine::GameObject *handCamera = nullptr, *hand = nullptr, *gunViewCamera = nullptr,
                       *circle = nullptr, *shade = nullptr, *tap = nullptr, *target = nullptr,
                       *rifleModel = nullptr;
    engine::Animation *handAnim = nullptr, *rifleAnim = nullptr;
    engine::Button* slideButton = nullptr;
    engine::Slider* zoomSlider = nullptr;
    game::TutorialLevel* coach = nullptr;  // idle outside the first mission
    HandAnimationScript* intro = nullptr;
};

TEST_F(Intro, TheHandPlaysThenTheGameFreezesUntilTheTapAndTheRifleComesUpTwoSecondsLater) {
    Build(0, 0);
    EXPECT_EQ(HandAnimationScript::instance.Get(), intro);
    EXPECT_EQ(target->GetComponent<engine::Image>()->sprite.name, "target2");
    ASSERT_TRUE(handAnim->IsPlaying("HandAnimation"));
    EXPECT_FLOAT_EQ(handAnim->GetState("HandAnimation")->speed, 0.5f);

    // The two waits bracket the freeze: still running after 1.4 s, stopped by 1.55 s.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(tap->activeSelf());
    EXPECT_TRUE(slideButton->interactable);
    // Frames go on while the time scale is 0, so this shows that the wait has no timeout of its
    // own.
    Seconds(5);  // frozen until the player touches
    EXPECT_TRUE(hand->activeSelf());

    // Called directly in place of a touch; it restores the time scale and starts the two-second
    // wait for the rifle.
    intro->SetTimeScaleOne();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(tap->activeSelf());
    EXPECT_FALSE(slideButton->gameObject()->activeSelf());
    EXPECT_TRUE(circle->GetComponent<engine::TweenPosition>()->enabled());
    // Brackets the wait: nothing has come up 1.9 s after the release, everything has by 2.05 s.
    Seconds(1.9f);
    EXPECT_FALSE(intro->gun_on_for_crosshair);
    EXPECT_FALSE(shade->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(intro->gun_on_for_crosshair);
    EXPECT_TRUE(shade->activeSelf());
    EXPECT_TRUE(gunViewCamera->activeSelf());
    EXPECT_FALSE(handCamera->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(zoomSlider->interactable);
    EXPECT_TRUE(rifleAnim->IsPlaying("StartGunAnimation"));
    EXPECT_TRUE(coach->enabled());  // a new player gets the coach
}

TEST_F(Intro, AReturningPlayerGetsNoCoachAndTheOtherRiflesModelComesUp) {
    Build(2, 1);
    // Just past the freeze, which comes before 1.55 s, so the release below acts on a frozen game.
    Seconds(1.6f);
    intro->SetTimeScaleOne();
    Seconds(2.1f);
    EXPECT_TRUE(rifleAnim->IsPlaying("StartGunAnimation"));
    EXPECT_FALSE(coach->enabled());
}

// Puts a box in the middle of the view and a watcher beside it, so that a touch goes from the
// input queue through the camera to the collider.
class SliderTouch : public AimWorld {
  protected:
    void SetUp() override {
        engine::GameObject* cam = Child(nullptr, "Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        thing = Child(nullptr, "Slider");
        thing->transform()->SetPosition({0, 0, 5});
        thing->AddComponent<engine::BoxCollider>();
        Child(nullptr, "Watcher")->AddComponent<game::SetTimeScaleToOneOnSlider>();
        // The box was moved after it was created; physics has to take over the new position before
        // a ray can find it there.
        engine::Physics::SyncTransforms();
        Frames(1);
    }
    // Press and release go into separate frames, so the game sees one frame with the finger down
    // before it lifts.
    void Tap(engine::Vector2 at) {
        auto& in = engine::InputSystem::Current();
        in.QueueTouch(engine::PlatformEvent::Kind::TouchDown, 0, at);
        Frames(1);
        in.QueueTouch(engine::PlatformEvent::Kind::TouchUp, 0, at);
        Frames(1);
    }
    engine::GameObject* thing = nullptr;
};

TEST_F(SliderTouch, ATouchOnTheSliderEndsTheFreezeAndOneElsewhereDoesNot) {
    Time::SetTimeScale(0);
    Tap({20, 20});
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The same collider at the same spot no longer counts under another name: the watcher tells
    // the slider by its object name.
    thing->SetName("Crate");
    Tap({640, 360});
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    thing->SetName("Slider");
    Tap({640, 360});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// Local yaw in degrees. It wraps at a full turn, so a difference of two readings holds only if no
// wrap lies between them.
float Yaw(const engine::GameObject* go) {
    return go->transform()->localEulerAngles().y;
}

TEST_F(AimWorld, TheShopTurntableSpinsTenDegreesASecond) {
    engine::GameObject* model = Child(nullptr, "Rifle Model");
    model->AddComponent<game::rotate_object>();
    Seconds(1);
    // One frame at this speed turns 10 / 60 = 0.167 degrees, so the tolerance allows for one frame
    // more or less.
    EXPECT_NEAR(Yaw(model), 10, 0.2f);
}

TEST_F(AimWorld, TheMenuTurntableFollowsTheDragAndSettlesToASlowSpin) {
    engine::GameObject* model = Child(nullptr, "Rifle");
    auto* turntable = model->AddComponent<game::gun_rotatation>();
    Frames(1);
    // The speed starts at 0 and closes a sixtieth of the gap to 0.75 in the first frame: 0.75 / 60
    // = 0.0125.
    EXPECT_NEAR(turntable->rotSpeed, 0.75f / 60, 1e-4);
    Seconds(10);
    EXPECT_GT(turntable->rotSpeed, 0.74f);

    const float before = Yaw(model);
    Button("Fire1", true);
    Axis("Mouse X", 3);
    Frames(1);
    // An axis value of 3 gives 3 / 60 * 10 = 0.5 degrees in this frame. The stored speed has the
    // opposite sign, -0.5, while the yaw grows.
    EXPECT_NEAR(Yaw(model) - before, 3.0f / 60 * 10, 1e-3);
    EXPECT_NEAR(turntable->rotSpeed, -3.0f / 60 * 10, 1e-4);
    Button("Fire1", false);
    Axis("Mouse X", 0);
}

}  // namespace
}  // namespace aim_test
