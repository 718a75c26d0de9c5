// The touch layer to the rifle: the fire button's dead time, the zoom slider's edges, the zoom
// keys and the rifle switcher.
#include "aim_world.h"

#include "core/stored_keys.h"
#include "engine/input/slider_input.h"
#include "engine/input/touch_button.h"
#include "engine/platform/prefs.h"
#include "engine/window/application.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "shooting/aim/fps_input_controller.h"

namespace aim_test {
namespace {

using engine::KeyCode;
using game::Gun;

// A player rig with two rifles under its camera, plus a canvas holding a fire button and a zoom
// slider. Tests call Build first, feed input or move the slider, run frames, and then read the
// state of the rifle and the controllers.
class Controls : public AimWorld {
  protected:
    void Build(int storedRifle = 0) {
        // Stored before the rig becomes active, because the switcher picks its first rifle from
        // this setting.
        engine::Prefs::SetInt(game::keys::gun, storedRifle);
        // Inactive until everything below is attached and wired; activating it earlier would start
        // the controllers without their camera, button and slider.
        rig = Child(nullptr, "Player", false);
        engine::GameObject* view = Child(rig, "FPSCamera");
        camera = view->AddComponent<engine::Camera>();
        camera->fieldOfView = 55;
        for (int i = 0; i < 2; ++i) {
            Gun* rifle = Child(view, "Rifle " + std::to_string(i))->AddComponent<Gun>();
            rifle->SemiAuto = true;  // no bolt cycle: every call that may fire does
            rifle->FireRate = 0;
            rifles.push_back(rifle);
        }
        engine::GameObject* canvas = Child(nullptr, "Touch Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        fireButton = Widget(canvas, "Fire Button", {1100, 100});
        touch = fireButton->AddComponent<engine::TouchButton>();
        // The same name the tests hold through Button, so scripted presses and the on-screen
        // control drive one input.
        touch->buttonName = "Fire1";
        sliderObject = Widget(canvas, "Slider", {1200, 400});
        slider = sliderObject->AddComponent<engine::Slider>();
        // Steps 0 to 3, where 0 means not zoomed. Only whole values are kept, and halves go to the
        // even neighbour.
        slider->SetMaxValue(3);
        slider->SetWholeNumbers(true);
        auto* steps = sliderObject->AddComponent<engine::SliderInput>();
        steps->stepAxis = "Mouse ScrollWheel";
        steps->toggleButton = "Fire2";

        look = rig->AddComponent<game::FPSController>();
        guns = rig->AddComponent<game::GunHanddle>();
        guns->FPScamera = camera;
        input = rig->AddComponent<game::FPSInputController>();
        input->FireButton = fireButton;
        input->s = slider;
        rig->SetActive(true);
        Frames(2);
        // Filled after the start-up frames, since Shots counts down from exactly 100.
        for (Gun* rifle : rifles) rifle->Clip = 100;
    }
    // An on-screen control of 100 x 100 centred at `centre`, where a finger can reach it.
    static engine::GameObject* Widget(engine::GameObject* canvas, const char* name, engine::Vector2 centre) {
        engine::GameObject* go = Child(canvas, name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchored to the canvas's bottom left corner, so `centre` can be given directly as a
        // position from there.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        go->AddComponent<engine::Image>();
        return go;
    }
    Gun* Current() const { return guns->CurrentGun.Get(); }
    // Reads the clip of the rifle in hand, so the count holds only while a test neither switches
    // nor reloads.
    int Shots() const { return 100 - Current()->Clip; }

    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<Gun*> rifles;
    engine::GameObject* fireButton = nullptr;
    engine::TouchButton* touch = nullptr;
    engine::GameObject* sliderObject = nullptr;
    engine::Slider* slider = nullptr;
    game::FPSController* look = nullptr;
    game::GunHanddle* guns = nullptr;
    game::FPSInputController* input = nullptr;
};

// Rifle 1 is equipped although nothing marks it as owned: the stored choice is taken as it is, and
// ownership matters only to the switch key. The rifles never get a camera in Build, so
// NormalCamera and the 55 degrees in fovTemp must come from the rig.
TEST_F(Controls, TheSwitcherTakesItsRiflesFromTheRigAndEquipsTheStoredOne) {
    Build(1);
    ASSERT_EQ(guns->Guns.size(), 2u);
    EXPECT_EQ(Current(), rifles[1]);
    EXPECT_EQ(guns->GunIndex, 1);
    EXPECT_FALSE(rifles[0]->gameObject()->activeSelf());
    EXPECT_TRUE(rifles[1]->gameObject()->activeSelf());
    for (Gun* rifle : rifles) {
        EXPECT_EQ(rifle->NormalCamera.Get(), camera);
        EXPECT_FLOAT_EQ(rifle->fovTemp, 55);
    }
    EXPECT_EQ(input->gunHanddle.Get(), guns);
    EXPECT_EQ(input->FPSmotor.Get(), look);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
}

// From the last of two rifles Q wraps round to index 0. An index out of range hides the current
// rifle but leaves GunIndex alone.
TEST_F(Controls, SwitchingWrapsRefusesBadIndicesAndWaitsForTheViewCamera) {
    Build(1);
    Key(KeyCode::Q, true);
    Frames(1);
    Key(KeyCode::Q, false);
    EXPECT_EQ(Current(), rifles[0]);
    EXPECT_TRUE(rifles[0]->gameObject()->activeSelf());
    EXPECT_FALSE(rifles[1]->gameObject()->activeSelf());

    guns->SwitchGun(7);  // every rifle goes, the index stays
    EXPECT_FALSE(rifles[0]->gameObject()->activeSelf());
    EXPECT_EQ(guns->GunIndex, 0);

    // While the view camera is off the switch is refused completely: rifle 1 stays hidden and the
    // index stays at 0.
    camera->SetEnabled(false);
    guns->SwitchGun(1);
    EXPECT_FALSE(rifles[1]->gameObject()->activeSelf());
    EXPECT_EQ(guns->GunIndex, 0);
}

TEST_F(Controls, TheRifleKeyHandsOverOnlyRiflesThePlayerOwns) {
    Build(0);
    // The second frame runs with the key released, so the next call counts as a new press.
    auto next = [&] {
        Key(KeyCode::Q, true);
        Frames(1);
        Key(KeyCode::Q, false);
        Frames(1);
        return guns->GunIndex;
    };
    EXPECT_EQ(next(), 0);  // rifle 1 is still in the shop
    EXPECT_TRUE(rifles[0]->gameObject()->activeSelf());
    // Marks the second rifle as owned. The store is in memory and starts empty, so before this
    // line the key finds no such entry and comes back to rifle 0.
    engine::Prefs::SetInt(game::keys::Gun2, 1);
    EXPECT_EQ(next(), 1);
    EXPECT_EQ(next(), 0);
}

// Holding for two seconds, 120 frames, gives one shot even though the dead time runs out in
// between; only a release and a new press fire again. The press half a second after the second
// shot falls inside the 0.75 s and is not saved up: the count is still 2 once the button is alive
// again.
TEST_F(Controls, HeldFireShootsOnceAndEveryNewPressAfterTheDeadTimeAgain) {
    Build();
    // The dead fire button lets go of the press, as it lets go of a finger on it.
    Button("Fire1", true);
    Seconds(2);
    EXPECT_EQ(Shots(), 1);
    Button("Fire1", false);
    Frames(1);
    Button("Fire1", true);
    Frames(1);
    Button("Fire1", false);
    EXPECT_EQ(Shots(), 2);
    Seconds(0.5f);
    Button("Fire1", true);  // still dead
    Frames(1);
    Button("Fire1", false);
    Seconds(0.5f);
    EXPECT_EQ(Shots(), 2);
}

TEST_F(Controls, TheFireButtonIsDeadForThreeQuartersOfASecondAfterAShot) {
    Build();
    EXPECT_TRUE(touch->enabled());
    Button("Fire1", true);
    Frames(1);
    Button("Fire1", false);
    EXPECT_EQ(Shots(), 1);
    EXPECT_FALSE(input->ShootButtonFlag);
    EXPECT_FALSE(touch->enabled());
    // 42 frames, still short of 0.75 s; the 6 frames that follow bring it to 0.8 s.
    Seconds(0.7f);
    EXPECT_FALSE(touch->enabled());
    Seconds(0.1f);
    EXPECT_TRUE(input->ShootButtonFlag);
    EXPECT_TRUE(touch->enabled());
    EXPECT_EQ(Shots(), 1);
}

// Zooming in is signalled once when the slider reaches a step from 0, and moving on to further
// steps adds nothing. `count` goes up with each such excursion, `temp` marks the zoom in as sent
// and `temp1` does the same for the zoom out.
TEST_F(Controls, TheSliderSignalsOneZoomInPerExcursionAndOneZoomOutAtZero) {
    Build();
    Current()->slide = nullptr;  // the rifle's own slider steps are not under test here
    // The slider rounds this to 0, so no step is reached and nothing is signalled.
    slider->SetValue(0.5f);
    Frames(1);
    EXPECT_EQ(input->count, 0);  // zoomed (value > 0) but no whole step yet
    EXPECT_FALSE(Current()->Zooming);

    slider->SetValue(1);
    Frames(1);
    EXPECT_EQ(input->count, 1);
    EXPECT_TRUE(input->temp);
    EXPECT_TRUE(Current()->Zooming);
    slider->SetValue(2);
    Frames(2);
    EXPECT_EQ(input->count, 1);

    // Back to 0 sends the single zoom out. A signal repeated in the next two frames would switch
    // the zoom on again if it works as a toggle, which the check below rules out.
    slider->SetValue(0);
    Frames(1);
    EXPECT_FALSE(Current()->Zooming);
    EXPECT_TRUE(input->temp1);
    Frames(2);
    EXPECT_FALSE(Current()->Zooming);  // signalled once, not every frame at 0

    // Rounded to 2, which is a step reached from 0, so the second excursion is counted and the
    // zoom out may be signalled again.
    slider->SetValue(1.5f);
    Frames(1);
    EXPECT_EQ(input->count, 2);
    EXPECT_FALSE(input->temp1);
}

TEST_F(Controls, TheZoomToggleAndTheWheelMoveTheSliderThatTheZoomFollows) {
    Build();
    Current()->slide = nullptr;  // the rifle's own slider steps are not under test here
    // Runs a frame with the button down and one with it up, so two calls in a row are two separate
    // presses.
    auto toggle = [&] {
        Button("Fire2", true);
        Frames(1);
        Button("Fire2", false);
        Frames(1);
    };
    // With no earlier step to return to, the first toggle goes from 0 to 1.
    toggle();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_TRUE(Current()->Zooming);
    EXPECT_EQ(input->count, 1);
    Axis("Mouse ScrollWheel", 1);
    Frames(1);
    // Back to 0 before another frame runs, so the pulse moves the slider by one step, from 1 to 2.
    Axis("Mouse ScrollWheel", 0);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // Goes to 0 but remembers step 2, which the next toggle restores.
    toggle();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FALSE(Current()->Zooming);
    toggle();
    EXPECT_FLOAT_EQ(slider->value(), 2);  // back to the step it left
    EXPECT_TRUE(Current()->Zooming);

    // A hidden slider takes neither.
    sliderObject->SetActive(false);
    toggle();
    Axis("Mouse ScrollWheel", -1);
    Frames(1);
    Axis("Mouse ScrollWheel", 0);
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

// Z and X shift the aim down and up, C and V left and right. Each key is held for two frames yet
// the offset moves by one, so a press counts once however long it lasts.
TEST_F(Controls, TheRifleKeysReachTheRifle) {
    Build();
    struct Case {
        KeyCode key;
        engine::Vector2 offset;
    };
    for (const Case& c : {Case{KeyCode::Z, {0, -1}}, Case{KeyCode::X, {0, 1}},
                          Case{KeyCode::C, {-1, 0}}, Case{KeyCode::V, {1, 0}}}) {
        // Cleared for every key, otherwise the offsets would add up from one case to the next.
        Current()->Offset = {0, 0};
        Key(c.key, true);
        Frames(2);
        Key(c.key, false);
        EXPECT_EQ(Current()->Offset, c.offset) << engine::KeyCodeName(c.key);
    }

    Key(KeyCode::R, true);
    Frames(1);
    Key(KeyCode::R, false);
    // One frame after the press the rifle has only taken the request; the reload itself is not
    // awaited here.
    EXPECT_EQ(Current()->gunState, Gun::kReloadRequest);
}

TEST_F(Controls, TheLookInputAndHoldBreathGoThroughTheRig) {
    Build();
    Axis("Mouse X", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(look->mouseDirection.x, 0.5f);
    Axis("Mouse X", 0);
    Button("Jump", true);
    Frames(1);
    EXPECT_TRUE(look->jumpInput());
    Button("Jump", false);

    // The switcher passes the value on to the look controller, where it becomes the target of the
    // breath holder.
    guns->HoldBreath(0);
    EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0);
    // From here the relays have no rifle to act on. The target keeps the 0 set above, which shows
    // that HoldBreath(1) stopped before it reached the look controller.
    guns->CurrentGun = nullptr;  // without a rifle every relay does nothing
    guns->Shoot();
    guns->Zoom();
    guns->HoldBreath(1);
    EXPECT_FLOAT_EQ(look->breathHolderValtarget, 0);
}

}  // namespace
}  // namespace aim_test
