// The touch-controls layer: on-screen buttons feed named buttons, the look pad feeds the look
// axes, and a locked pad stops them.
#include "input_fixture.h"

#include "engine/input/look_pad.h"
#include "engine/input/touch_button.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace testing_input {
namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;

// A smaller scene with no bindings for Shoot or Look Y, so those two can be fed only by the
// on-screen controls. Look X has a mouse binding too, for checking that a lock stops both.
class TouchControlsTest : public InputTest {
protected:
    TouchControlsTest() : InputTest(R"({"axes": {"Look X": {"mouse": "x", "sensitivity": 1}}, "mouseLook": "always"})") {
        canvas = GameObject::Create("Touch Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        fire = Widget("Fire", {1100, 100})->AddComponent<engine::TouchButton>();
        fire->buttonName = "Shoot";
        pad = Widget("Pad", {300, 300})->AddComponent<engine::LookPad>();
        pad->horizontalAxis = "Look X";
        pad->verticalAxis = "Look Y";
        // A tenth of the finger's travel reaches the axes: a drag of 30 gives 3.
        pad->sensitivity = 0.1f;
    }
    // Fills in the canvas for the fixture's function of the same name, which this member hides and
    // so has to be qualified.
    GameObject* Widget(const char* name, Vector2 centre) { return testing_input::Widget(canvas, name, centre); }
    void Lock(bool on) {
        // As game code does it: by the method's name.
        const engine::Value arg(on);
        // The call takes a pointer to its arguments, here a single one, which has to live until
        // the call returns.
        pad->GetType().FindMethod("SetLocked")->call(*pad, &arg);
    }

    GameObject* canvas;
    engine::TouchButton* fire;
    engine::LookPad* pad;
};

TEST_F(TouchControlsTest, AnOnScreenButtonHoldsItsNamedButton) {
    Touch(Kind::TouchDown, 3, {1100, 100});
    Frame();
    EXPECT_EQ(State("Shoot"), "held down");
    EXPECT_TRUE(fire->isHeld());
    Frame();
    EXPECT_EQ(State("Shoot"), "held");
    Touch(Kind::TouchUp, 3, {1100, 100});
    Frame();
    EXPECT_EQ(State("Shoot"), "- up");
    // No binding mentions Shoot, so the name is known through the touch button alone.
    EXPECT_TRUE(engine::InputSystem::Current().KnowsButton("Shoot"));
}

TEST_F(TouchControlsTest, DisablingTheCanvasOrTheButtonLetsGo) {
    Touch(Kind::TouchDown, 1, {1100, 100});
    Frame();
    // The finger is still down, so the release has to come from the canvas being disabled.
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(State("Shoot"), "- up");
    Touch(Kind::TouchUp, 1, {1100, 100});
    Touch(Kind::TouchDown, 2, {1100, 100});
    Frame();
    EXPECT_EQ(State("Shoot"), "-");  // the disabled canvas takes no touches

    canvas->GetComponent<engine::Canvas>()->SetEnabled(true);
    Touch(Kind::TouchUp, 2, {1100, 100});
    // A different finger makes a new press once the canvas is back.
    Touch(Kind::TouchDown, 4, {1100, 100});
    Frame();
    EXPECT_EQ(State("Shoot"), "held down");
    fire->SetEnabled(false);  // the fire button's cooldown
    Frame();
    EXPECT_EQ(State("Shoot"), "- up");
}

TEST_F(TouchControlsTest, TheLookPadFeedsItsAxesWhileUnlocked) {
    Touch(Kind::TouchDown, 0, {300, 300});
    Frame();
    Touch(Kind::TouchMove, 0, {330, 290});
    Frame();
    // The finger moved by (30, -10), which times 0.1 gives 3 and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Y"), -1);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);  // no movement this frame

    Lock(true);
    EXPECT_TRUE(pad->IsLocked());
    Touch(Kind::TouchMove, 0, {360, 300});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look Y"), 0);
    // Nothing else turns the view either: the mouse binding and a script's hold read 0.
    const int script = engine::InputSystem::NewSource();
    // The hold is set while the pad is locked and stays set, so it shows up after the unlock
    // below.
    engine::InputSystem::Current().SetVirtualAxis("Look X", script, 0.5f);
    Queue({.kind = Kind::MouseMove, .x = 900, .y = 600, .dx = 5});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);

    Lock(false);
    Touch(Kind::TouchMove, 0, {370, 300});
    Frame();
    // The finger went from 360 to 370, so the drag gives 10 * 0.1 = 1, and the script's hold adds
    // 0.5. The 30 it travelled while locked is lost, not saved up; otherwise the drag would give
    // 4.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 1 + 0.5f);
    engine::InputSystem::Current().SetVirtualAxis("Look X", script, 0);
    Touch(Kind::TouchUp, 0, {370, 300});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0);
}

// Locking stops the axes but leaves the pad in place for touches, so a finger on it is still found
// there and still counted.
TEST_F(TouchControlsTest, ALockedPadStillSwallowsItsTouches) {
    Lock(true);
    Touch(Kind::TouchDown, 0, {300, 300});
    Frame();
    EXPECT_EQ(engine::EventSystem::Current().WidgetAt({300, 300}), pad->gameObject());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
}

}  // namespace
}  // namespace testing_input
