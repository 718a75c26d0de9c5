// On-screen controls gate what they feed: the desktop, a gamepad and scripts fire, look and zoom
// only while a finger could use the matching control.
#include "input_fixture.h"

#include "engine/input/look_pad.h"
#include "engine/input/slider_input.h"
#include "engine/input/touch_button.h"
#include "engine/window/application.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

#include <functional>

namespace testing_input {
namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// Shoot can be fired by mouse, key and gamepad, so the tests can hold each of them against the
// same on-screen button. Sensitivity 1 lets a queued movement be read back unscaled: a dx of 4
// reads as 4 on Look X.
constexpr const char* kBindings = R"({
    "mouseLook": "always",
    "buttons": {"Shoot": {"mouse": [0], "keys": ["LeftControl"], "gamepad": ["A"]},
                "Zoom": {"mouse": [1]}},
    "axes": {"Look X": {"mouse": "x", "sensitivity": 1, "gamepad": "RightX"},
             "Wheel": {"mouse": "wheel", "sensitivity": 1}}})";

// The base constructor must finish first, because the controls are created in the engine it sets
// up. The tests change the scene through the public members, and the tables below reach them from
// outside the class, so the members can't be protected.
class InputGatesTest : public InputTest {
public:
    InputGatesTest() : InputTest(kBindings) {
        controls = Canvas("Touch Canvas", 20);
        fireObject = Widget(controls, "Fire", {1100, 100});
        fire = fireObject->AddComponent<engine::TouchButton>();
        fire->buttonName = "Shoot";
        focus = Widget(controls, "Focus", {900, 100})->AddComponent<engine::TouchButton>();
        // A touch button can stand for a key instead of a named button; here the key is P.
        focus->keyName = "P";
        pad = Widget(controls, "Pad", {300, 300})->AddComponent<engine::LookPad>();
        pad->horizontalAxis = "Look X";
        GameObject* sliderObject = Widget(controls, "Zoom Slider", {1200, 400});
        slider = sliderObject->AddComponent<engine::Slider>();
        slider->SetMaxValue(3);
        // Whole steps from 0 to 3 make one wheel notch worth exactly 1, which the slider test
        // counts on.
        slider->SetWholeNumbers(true);
        auto* steps = sliderObject->AddComponent<engine::SliderInput>();
        steps->stepAxis = "Wheel";
        steps->toggleButton = "Zoom";
        cover = Canvas("Panels", 30);
        auto* rt = Widget(cover, "Fail Panel", {640, 360})->GetComponent<engine::RectTransform>();
        // Centred at (640, 360) with the full 1280 x 720 screen size, the panel lies over every
        // control at once. Its canvas order of 30 puts it above the controls' order of 20.
        rt->sizeDelta = {1280, 720};
        // The panel starts inactive, so each test begins with the controls reachable.
        cover->SetActive(false);
        // Script input is held under a source number of its own, which must be passed again to let
        // it go.
        script = engine::InputSystem::NewSource();
    }
    GameObject* Canvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
public:
    GameObject* controls;
    GameObject* fireObject;
    engine::TouchButton* fire;
    engine::TouchButton* focus;
    engine::LookPad* pad;
    engine::Slider* slider;
    GameObject* cover;
    int script;
};

// One way to make a control unreachable. `set` must also undo itself when given false, because the
// loops reuse one scene for several closers.
struct Closer {
    const char* what;
    std::function<void(InputGatesTest&, bool closed)> set;
};

// The look test picks the panel entry by its index, 3, so new rows belong at the end.
const Closer kClosers[] = {
    {"the fire button hidden", [](InputGatesTest& t, bool c) { t.fireObject->SetActive(!c); }},
    {"the fire button dead", [](InputGatesTest& t, bool c) { t.fire->SetEnabled(!c); }},
    {"the controls' canvas off", [](InputGatesTest& t, bool c) { t.controls->GetComponent<engine::Canvas>()->SetEnabled(!c); }},
    {"a panel over the controls", [](InputGatesTest& t, bool c) { t.cover->SetActive(c); }},
};

// One way to hold Shoot, with the same call releasing it when given false.
struct Source {
    const char* what;
    std::function<void(InputGatesTest&, bool held)> hold;
};

// The mouse row presses at the fixture's default point, (10, 10), which lies on none of the
// controls, so it fires through the binding and not by touching a widget.
const Source kSources[] = {
    {"left mouse button", [](InputGatesTest& t, bool h) { t.Mouse(0, h); }},
    {"left control key", [](InputGatesTest& t, bool h) { t.Key(KeyCode::LeftControl, h); }},
    {"gamepad A", [](InputGatesTest& t, bool h) { t.Pad(engine::GamepadButton::A, h); }},
    {"script", [](InputGatesTest& t, bool h) { engine::InputSystem::Current().SetVirtualButton("Shoot", t.script, h); }},
};

// Runs the 4 closers against the 4 sources, 16 pairs in one scene, so each pass has to leave the
// control open and the source released.
TEST_F(InputGatesTest, NoSourceFiresWhileTheFireButtonCannotBePressed) {
    for (const Closer& closer : kClosers)
        for (const Source& source : kSources) {
            SCOPED_TRACE(std::string(source.what) + " with " + closer.what);
            closer.set(*this, true);
            // The gate is closed a frame before the source is pressed, so the press arrives at a
            // button that is already shut.
            Frame();
            EXPECT_FALSE(engine::InputSystem::Current().ButtonOpen("Shoot"));
            source.hold(*this, true);
            Frame();
            EXPECT_EQ(State("Shoot"), "-");
            // A second frame catches a press that is only delayed, not dropped.
            Frame();
            EXPECT_EQ(State("Shoot"), "-");

            // Still held when the button comes back: a finger would have to press anew.
            closer.set(*this, false);
            // Two frames with the source still down show that reopening alone neither starts a
            // hold nor reports a press.
            Frame();
            Frame();
            EXPECT_EQ(State("Shoot"), "-");
            source.hold(*this, false);
            Frame();
            // Only a release followed by a new press counts, and it reports both the hold and the
            // press in the same frame.
            source.hold(*this, true);
            Frame();
            EXPECT_EQ(State("Shoot"), "held down");
            source.hold(*this, false);
            Frame();
        }
}

// A panel closes the button only from a canvas drawn above the controls' one; from one below
// it is covered by the controls instead.
TEST_F(InputGatesTest, APanelClosesTheButtonOnlyFromACanvasAboveTheControls) {
    // The controls' canvas has order 20, so 30 is above it while 10 and -50 are below.
    const struct {
        int order;
        bool open;
    } cases[] = {{30, false}, {10, true}, {-50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        cover->GetComponent<engine::Canvas>()->sortingOrder = c.order;
        cover->SetActive(true);
        Frame();
        EXPECT_EQ(engine::InputSystem::Current().ButtonOpen("Shoot"), c.open);
        // Taking the panel away must open the button again, which also resets the scene for the
        // next order.
        cover->SetActive(false);
        Frame();
        EXPECT_TRUE(engine::InputSystem::Current().ButtonOpen("Shoot"));
    }
}

TEST_F(InputGatesTest, AKeyAnOnScreenControlStandsForCountsOnlyWhileItCanBePressed) {
    // With the focus button shown, the keyboard's P passes through as usual.
    Key(KeyCode::P, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    Key(KeyCode::P, false);
    Frame();

    // Hiding the button that stands for P shuts the key itself, so neither the hold nor the press
    // may show.
    focus->gameObject()->SetActive(false);
    Frame();
    Key(KeyCode::P, true);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    Key(KeyCode::P, false);
    Frame();

    // The on-screen focus button holds its key like the keyboard does.
    focus->gameObject()->SetActive(true);
    Frame();
    // The finger lands on the centre of the focus button, and no keyboard event is queued, so the
    // key press seen next can only come from the touch.
    Touch(Kind::TouchDown, 2, {900, 100});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    Touch(Kind::TouchUp, 2, {900, 100});
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
}

TEST_F(InputGatesTest, TheLookAxesReadZeroFromEverySourceWhileThePadCannotBeDragged) {
    // Queues one mouse movement and reads the axis right after the frame that takes it in. The
    // position stays at (900, 600), clear of the controls, so only dx varies.
    auto look = [&](float dx) {
        Queue({.kind = Kind::MouseMove, .x = 900, .y = 600, .dx = dx});
        Frame();
        return Input::GetAxis("Look X");
    };
    EXPECT_FLOAT_EQ(look(4), 4);
    // Locking the pad counts as closing it, just like hiding it or covering it.
    for (const Closer& closer : {Closer{"pad hidden", [](InputGatesTest& t, bool c) { t.pad->gameObject()->SetActive(!c); }},
                                 Closer{"pad locked", [](InputGatesTest& t, bool c) { t.pad->SetLocked(c); }},
                                 kClosers[3]}) {
        SCOPED_TRACE(closer.what);
        closer.set(*this, true);
        Frame();
        EXPECT_FLOAT_EQ(look(4), 0);
        // A stick pushed fully over must read 0 as well, so the gate applies to the axis and not
        // just to the mouse.
        PadAxis(engine::GamepadAxis::RightX, 1);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);
        // The stick is centred again before the pad reopens; the next frame takes this in, so the
        // later reading of 2 comes from the mouse alone.
        PadAxis(engine::GamepadAxis::RightX, 0);
        EXPECT_FALSE(engine::Cursor::lookOpen);  // nothing to look at: the pointer is the player's
        closer.set(*this, false);
        Frame();
        EXPECT_TRUE(engine::Cursor::lookOpen);
        EXPECT_FLOAT_EQ(look(2), 2);
    }
}

TEST_F(InputGatesTest, APressOnTheLookPadStillFiresAndADragThereStillLooks) {
    // The point is the centre of the look pad. Unlike a button, the pad lets the mouse press
    // through to Shoot.
    Mouse(0, true, {300, 300});
    Frame();
    EXPECT_EQ(State("Shoot"), "held down");
    Mouse(0, false, {300, 300});
    Frame();
    // A press on a real button is the button's alone.
    Mouse(0, true, {1200, 400});
    Frame();
    EXPECT_EQ(State("Shoot"), "-");
    Mouse(0, false, {1200, 400});
    Frame();
}

TEST_F(InputGatesTest, ALockedPointerPressesNothingOnScreen) {
    // With the pointer locked its position no longer picks a widget: the point that the slider
    // claimed in the test above now fires.
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    Mouse(0, true, {1200, 400});  // where the slider is, but the pointer is hidden and held
    Frame();
    EXPECT_EQ(State("Shoot"), "held down");
    EXPECT_FALSE(engine::EventSystem::Current().IsCaptured(engine::EventSystem::kMousePointer));
    Mouse(0, false, {1200, 400});
    Frame();
    // The lock state is shared by the whole program and the fixture doesn't restore it, so it is
    // put back here. EXPECT failures don't leave the test early, so the line is still reached.
    engine::Cursor::lockState = engine::CursorLockMode::None;
}

TEST_F(InputGatesTest, AQuickPressFiresWhileTheFocusKeyIsHeld) {
    // The desktop delivers a quick click's press and release inside one frame; the rifle reads
    // the held state.
    const std::pair<const char*, std::function<void(InputGatesTest&)>> taps[] = {
        {"click", [](InputGatesTest& t) { t.Mouse(0, true, {640, 600}); t.Mouse(0, false, {640, 600}); }},
        {"tap on the fire button",
         [](InputGatesTest& t) { t.Touch(Kind::TouchDown, 3, {1100, 100}); t.Touch(Kind::TouchUp, 3, {1100, 100}); }},
        {"fire key", [](InputGatesTest& t) { t.Key(KeyCode::LeftControl, true); t.Key(KeyCode::LeftControl, false); }},
    };
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    for (const bool focusShown : {false, true})
        for (const auto& [what, tap] : taps) {
            SCOPED_TRACE(std::string(what) + (focusShown ? " with the focus button shown" : " with it hidden"));
            focus->gameObject()->SetActive(focusShown);
            Frame();
            // P goes down in a frame of its own, so the tap arrives while the key is already held.
            Key(KeyCode::P, true);
            Frame();
            tap(*this);
            Frame();
            // Both events arrive in one frame, yet the hold must last that whole frame, with the
            // release reported in the next. Otherwise code that polls the held state would miss
            // the tap.
            EXPECT_EQ(State("Shoot"), "held down");
            // P counts only while its on-screen button is shown, and Shoot must fire either way.
            EXPECT_EQ(Input::GetKey(KeyCode::P), focusShown);
            Frame();
            EXPECT_EQ(State("Shoot"), "- up");
            Key(KeyCode::P, false);
            Frame();
        }
    engine::Cursor::lockState = engine::CursorLockMode::None;
}

TEST_F(InputGatesTest, TheWheelAndTheToggleStepTheSliderOnlyWhileItCanBeReached) {
    auto wheel = [&](float notches) {
        Queue({.kind = Kind::MouseWheel, .dx = 0, .dy = notches});
        Frame();
        return slider->value();
    };
    // Press and release take a frame each, and the value is read after both, so a step on either
    // edge would show.
    auto toggle = [&] {
        Mouse(1, true);
        Frame();
        Mouse(1, false);
        Frame();
        return slider->value();
    };
    EXPECT_FLOAT_EQ(wheel(1), 1);
    EXPECT_FLOAT_EQ(wheel(1), 2);
    EXPECT_FLOAT_EQ(wheel(1), 3);
    EXPECT_FLOAT_EQ(wheel(1), 3);  // held at the maximum
    EXPECT_FLOAT_EQ(wheel(-1), 2);
    EXPECT_FLOAT_EQ(toggle(), 0);
    EXPECT_FLOAT_EQ(toggle(), 2);  // back to where it was

    // From 2, neither a notch up nor a toggle may move a slider that isn't interactable.
    slider->SetInteractable(false);
    EXPECT_FLOAT_EQ(wheel(1), 2);
    EXPECT_FLOAT_EQ(toggle(), 2);
    slider->SetInteractable(true);
    cover->SetActive(true);
    EXPECT_FLOAT_EQ(wheel(-1), 2);
    cover->SetActive(false);
    // Once the panel is gone the toggle works again and takes 2 to 0.
    EXPECT_FLOAT_EQ(toggle(), 0);
    slider->SetValue(0);
    slider->gameObject()->GetComponent<engine::SliderInput>()->SetEnabled(false);
    // A toggle at 0 can bring back an earlier value, as it did above, so staying at 0 shows that
    // the disabled component no longer answers.
    EXPECT_FLOAT_EQ(toggle(), 0);
}

}  // namespace
}  // namespace testing_input
