// The pointer and input commands of input scripts, played against a small UI built in code:
// taps, drags and slider moves go through the event system as a finger would; held buttons,
// keys and axes reach Input in the frames they are held.
#include "app/script.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/look_pad.h"
#include "engine/input/touch_button.h"
#include "engine/window/screen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

// Counts what Input reports, frame by frame, in fields the scripts can check.
class InputProbe : public engine::Behaviour {
    ENGINE_COMPONENT(InputProbe, engine::Behaviour)
public:
    int shootDowns = 0, shootFrames = 0, escapeDowns = 0, lookFrames = 0;
    float look = 0, padLook = 0;
    void Update() override {
        // A bool adds 0 or 1, so the Downs fields count presses while the Frames fields count how
        // long something was held.
        shootDowns += engine::Input::GetButtonDown("Shoot");
        shootFrames += engine::Input::GetButton("Shoot");
        escapeDowns += engine::Input::GetKeyDown(engine::KeyCode::Escape);
        const float x = engine::Input::GetAxis("Look X");
        look += x;
        lookFrames += x != 0;
    }
    // The names given here are the ones the scripts use, as in "expect field Probe InputProbe
    // shootDowns == 1", so renaming one means changing the scripts too.
    static void Reflect(engine::TypeBuilder<InputProbe>& t) {
        t.Field("shootDowns", &InputProbe::shootDowns)
            .Field("shootFrames", &InputProbe::shootFrames)
            .Field("escapeDowns", &InputProbe::escapeDowns)
            .Field("look", &InputProbe::look)
            .Field("lookFrames", &InputProbe::lookFrames);
    }
};
ENGINE_REGISTER_COMPONENT(InputProbe)

class ScriptCommandsTest : public ::testing::Test {
protected:
    // Builds the whole scene by hand, so the content folder need not exist. The screen size is set
    // first because the widget positions below are chosen for 1280 by 720.
    ScriptCommandsTest() {
        engine::Screen::SetSize(1280, 720);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = "/nonexistent"});
        engine::EventSystem::Current().CancelAll();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        GameObject* label = Widget("Label", {640, 600}, {400, 40});
        // Widget gives every object an Image. The label's is switched off, leaving Text as its
        // only active graphic.
        label->GetComponent<engine::Image>()->SetEnabled(false);
        // Each character has its own colour tag, so a text check passes only if the tags are taken
        // out and the pieces joined to "任务 1".
        label->AddComponent<engine::Text>()->text = "<color=#FF0000>任</color><color=#FF0000>务</color> 1";
        auto* button = Widget("Button", {640, 360}, {160, 60})->AddComponent<engine::Button>();
        // The click calls SetText on the label by name, which turns a successful tap into
        // something the script can read.
        button->onClick.bindings.push_back({engine::Ref<GameObject>(label), "Text", "SetText", {engine::Value(std::string("clicked"))}});
        GameObject* sliderObject = Widget("Slider", {640, 150}, {400, 30});
        slider = sliderObject->AddComponent<engine::Slider>();
        // With the maximum at 10, a script that asks for 25 must end at 10.
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);
        GameObject* handle = Widget("Handle", {0, 0}, {20, 40}, sliderObject);
        slider->handleRect = engine::Ref<engine::RectTransform>(handle->GetComponent<engine::RectTransform>());
        slider->SetValue(2);
        auto* pad = Widget("Pad", {200, 400}, {300, 300})->AddComponent<engine::LookPad>();
        pad->horizontalAxis = "Look X";
        // At 0.01 per point, a drag of 100 points adds up to 1 on the axis.
        pad->sensitivity = 0.01f;
        Widget("Fire", {1150, 100}, {100, 100})->AddComponent<engine::TouchButton>()->buttonName = "Shoot";
        // Made outside the canvas and without a RectTransform; the "click Probe" mistake below
        // depends on that.
        probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
    }
    ~ScriptCommandsTest() override {
        // Pointers are cancelled while the engine still exists, and input is reset last so that no
        // held button or key reaches the next test.
        engine::EventSystem::Current().CancelAll();
        engine.reset();
        engine::InputSystem::Current().Reset();
    }
    GameObject* Widget(const char* name, engine::Vector2 centre, engine::Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Widgets directly on the canvas are anchored to its (0, 0) corner, so their positions
        // read as screen coordinates. A child, such as the slider's handle, keeps the default
        // anchors.
        if (!parent) rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        go->AddComponent<engine::Image>();
        return go;
    }
    // Plays the script; returns the error's exit code and message, or 0.
    std::pair<int, std::string> Play(const std::string& text) {
        // Parsing and playing share the try, so a ScriptError from either becomes a result to
        // compare. Any other exception passes through and fails the test.
        try {
            app::Script script = app::ParseScriptText(text, "test.play");
            app::ScriptPlayer(*engine, std::move(script), [this] {
                engine->RunFrame();
                return true;
            }).Play();
        } catch (const app::ScriptError& e) {
            return {e.exitCode, e.message};
        }
        return {0, ""};
    }

    std::unique_ptr<engine::Engine> engine;
    GameObject* canvas;
    engine::Slider* slider;
    InputProbe* probe;
};

TEST_F(ScriptCommandsTest, ClickTapsTheWidgetAndTextIsReadWithoutTags) {
    EXPECT_EQ(Play("expect text Canvas/Label == \"任务 1\"\n"
                   "expect text Label contains 任务\n"
                   "click Canvas/Button\n"
                   "expect text Canvas/Label == clicked\n"
                   "expect active Canvas/Button\n"),
              std::make_pair(0, std::string()));
    // Every Play parses a text of its own, so line numbers in messages start again at 1.
    const auto [code, message] = Play("expect text Label != clicked\n");
    EXPECT_EQ(code, 3);
    EXPECT_EQ(message, "test.play:1: expected text Label != clicked, found text \"clicked\"");
}

TEST_F(ScriptCommandsTest, SliderDragsTheHandleToTheValue) {
    EXPECT_EQ(Play("slider Slider 7\nexpect field Slider Slider value == 7\n"
                   "slider Slider 25\nexpect field Slider Slider value == 10\n")
                  .first,
              0);
    // Dragging a slider that takes no input is no script error: the command still returns 0, and
    // the value stays at the 10 left by the script before.
    slider->SetInteractable(false);
    EXPECT_EQ(Play("slider Slider 3\nexpect field Slider Slider value == 10\n").first, 0);
}

// The counts follow from 60 frames per second: 0.25 s of Shoot is 15 frames with a single press,
// and 0.1 s of the axis is 6 frames. The two extra frames at the end would expose an input that
// was held too long.
TEST_F(ScriptCommandsTest, PressKeyAndAxisHoldForTheirTime) {
    const auto result = Play("press Shoot 0.25\n"
                             "key Escape\n"
                             "axis \"Look X\" 0.5 0.1\n"
                             "frames 2\n"
                             "expect field Probe InputProbe shootDowns == 1\n"
                             "expect field Probe InputProbe shootFrames == 15\n"
                             "expect field Probe InputProbe escapeDowns == 1\n"
                             "expect field Probe InputProbe lookFrames == 6\n");
    EXPECT_EQ(result, std::make_pair(0, std::string()));
    // Six frames at 0.5 add up to 3.
    EXPECT_FLOAT_EQ(probe->look, 3);
}

TEST_F(ScriptCommandsTest, DragOnTheLookPadFeedsItsAxis) {
    EXPECT_EQ(Play("drag Pad 100 0 0.1\n").first, 0);
    EXPECT_EQ(probe->lookFrames, 6);
    // The 0.1 s drag is spread over 6 frames whose parts sum to 100 * 0.01 = 1. The tolerance
    // covers rounding in that sum.
    EXPECT_NEAR(probe->look, 1.0f, 1e-4);
    // The on-screen fire button is a named button for the touch of a script too.
    EXPECT_EQ(Play("click Fire\nexpect field Probe InputProbe shootDowns == 1\n").first, 0);
}

TEST_F(ScriptCommandsTest, MistakesStopTheScript) {
    struct Case {
        const char* script;
        // The code is 2 when the command itself is written wrongly, and 3 when it is well formed
        // but the scene has nothing to satisfy it.
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"press Jump\n", 3, "test.play:1: expected a button Jump in the input bindings or on-screen controls, found none"},
        {"axis Spin 1\n", 3, "test.play:1: expected an axis Spin"},
        {"click Nowhere\n", 3, "test.play:1: expected an active UI object Nowhere to click, found none"},
        {"slider Button 1\n", 3, "test.play:1: expected a slider on Button, found none"},
        {"click Probe\n", 3, "test.play:1: expected Probe to be a UI object"},
        {"key Hyper\n", 2, "test.play:1: no key is called \"Hyper\""},
        {"drag Pad 10\n", 2, "usage: drag PATH DX DY [SECONDS]"},
        {"press Shoot -1\n", 2, "usage: press BUTTON [SECONDS]"},
        {"expect text Label ~ x\n", 2, "the text check compares with ==, != or contains"},
        {"aim Target head\n", 3, "test.play:1: expected an active Target with a head collider to aim at, found none"},
        {"aim Target chest\n", 2, "usage: aim TARGET head|body [SECONDS]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto [code, message] = Play(c.script);
        EXPECT_EQ(code, c.code);
        // The message is searched for the expected part rather than compared whole, so the usage
        // rows can leave out the file and line in front.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
