// Desktop bindings: the file's checks, and keys, mouse buttons and gamepad becoming the named
// buttons and axes in the frame they happen.
#include "input_fixture.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace testing_input {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

// The Shoot button has four sources: a mouse button, a key, a gamepad trigger and a gamepad
// button. The Walk axis has a key pair and a stick, while Turn and Zoom scale mouse movement and
// wheel by their sensitivity. Escape is additionally reachable through gamepad B. The tests below
// depend on these names and numbers.
const char* kBindings = R"({
  "buttons": {"Shoot": {"mouse": [0], "keys": ["LeftControl"], "gamepad": ["RightTrigger", "A"]}},
  "axes": {
    "Walk": {"negative": ["A"], "positive": ["D"], "gamepad": "LeftX"},
    "Turn": {"mouse": "x", "sensitivity": 0.5},
    "Zoom": {"mouse": "wheel", "sensitivity": 0.1}
  },
  "keys": {"Escape": {"gamepad": ["B"]}},
  "mouseLook": "always"
})";

// Starts each test with kBindings in force. Tests queue raw events with Key, Mouse, Pad, PadAxis
// or Queue, then call Frame before they read Input or State.
class BindingsTest : public InputTest {
protected:
    BindingsTest() : InputTest(kBindings) {}
};

TEST(BindingsFile, MistakesAreNamed) {
    // Pairs a faulty text with a fragment its error message must contain. Most fragments include
    // the button, axis or key at fault, so a message that merely says the file is bad does not
    // pass.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "a JSON object"},
        {"{\"buttons\": {\"Fire\": {\"keys\": [\"Hyper\"]}}}", "button Fire: no key is called \"Hyper\""},
        {"{\"buttons\": {\"Fire\": {\"mouse\": [7]}}}", "button Fire: a mouse button is 0 to 4"},
        {"{\"buttons\": {\"Fire\": {\"gamepad\": [\"LeftX\"]}}}", "no gamepad button is called \"LeftX\""},
        {"{\"axes\": {\"Look\": {\"mouse\": \"z\"}}}", "axis Look: \"mouse\" is"},
        {"{\"axes\": {\"Look\": {\"sensitivity\": \"high\"}}}", "axis Look: \"sensitivity\" is a number"},
        {"{\"keys\": {\"Esc2\": {}}}", "no key is called \"Esc2\""},
        {"{\"mouseLook\": \"sometimes\"}", "\"mouseLook\""},
        {"{\"buttons\": ", "not valid JSON"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            engine::Bindings::Parse(text);
            // Reached only when Parse did not throw. The handler below takes std::runtime_error,
            // so an exception outside that type escapes it and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(BindingsFile, TheGameFileLoadsWithItsNames) {
    const engine::Bindings b =
        engine::Bindings::Parse([] {
            // Stream-buffer iterators copy the file character by character with its whitespace. If
            // the file cannot be opened the text is empty, which the name checks below cannot
            // pass.
            std::ifstream in(std::string(KESTRUNE_CONTENT_DIR) + "/input/bindings.json");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
    for (const char* button : {"Fire1", "Fire2", "Jump", "Pause"}) EXPECT_TRUE(b.HasButton(button)) << button;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_TRUE(b.HasAxis(axis)) << axis;
    // Compares the whole list, so a second mouse button added to Fire1 in the game's file fails
    // here too.
    EXPECT_EQ(b.buttons.at("Fire1").mouseButtons, std::vector<int>{0});
    EXPECT_EQ(b.buttons.at("Fire2").mouseButtons, std::vector<int>{1});
    EXPECT_TRUE(b.padKeys.count(KeyCode::Escape));
}

// A missing file is not an error for Load, in contrast to Parse, which throws on text it cannot
// accept.
TEST(BindingsFile, AMissingFileGivesNoBindings) {
    const engine::Bindings b = engine::Bindings::Load("/nonexistent/bindings.json");
    EXPECT_TRUE(b.buttons.empty());
    EXPECT_TRUE(b.axes.empty());
}

TEST_F(BindingsTest, EverySourcePressesTheNamedButtonInItsFrame) {
    struct Source {
        const char* name;
        std::function<void(BindingsTest&, bool)> set;
    };
    // The trigger is an analogue axis: 0.9 has to count as pressed and 0.1 as released, so its
    // threshold must lie between them.
    const Source sources[] = {
        {"key", [](BindingsTest& t, bool on) { t.Key(KeyCode::LeftControl, on); }},
        {"left mouse button", [](BindingsTest& t, bool on) { t.Mouse(0, on); }},
        {"gamepad button", [](BindingsTest& t, bool on) { t.Pad(GamepadButton::A, on); }},
        {"gamepad trigger", [](BindingsTest& t, bool on) { t.PadAxis(GamepadAxis::RightTrigger, on ? 0.9f : 0.1f); }},
    };
    // All four sources run on the same engine, so each round must end with Shoot fully at rest or
    // the first check of the next round fails.
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        Frame();
        EXPECT_EQ(State("Shoot"), "-");
        s.set(*this, true);
        Frame();
        // State spells out both the level and the edge. A press reads "held down" in its first
        // frame and "held" afterwards; a release reads "- up" for one frame and then "-".
        EXPECT_EQ(State("Shoot"), "held down");
        Frame();
        EXPECT_EQ(State("Shoot"), "held");
        s.set(*this, false);
        Frame();
        EXPECT_EQ(State("Shoot"), "- up");
        // Pressed and let go between two frames (a quick click): held for that frame, let go in
        // the next.
        s.set(*this, true);
        // Both events arrive before the frame runs. Looking only at the final state would lose the
        // click, so the press is reported first and the release is put off to the next frame.
        s.set(*this, false);
        Frame();
        EXPECT_EQ(State("Shoot"), "held down");
        Frame();
        EXPECT_EQ(State("Shoot"), "- up");
        Frame();
        EXPECT_EQ(State("Shoot"), "-");
    }
}

TEST_F(BindingsTest, TwoSourcesReleaseOnlyWhenBothLetGo) {
    Key(KeyCode::LeftControl, true);
    Pad(GamepadButton::A, true);
    Frame();
    Key(KeyCode::LeftControl, false);
    Frame();
    // Letting go of the key gives no up edge while the gamepad button still holds Shoot. The edge
    // comes once the last source is released.
    EXPECT_EQ(State("Shoot"), "held");
    Pad(GamepadButton::A, false);
    Frame();
    EXPECT_EQ(State("Shoot"), "- up");
}

TEST_F(BindingsTest, KeysByCodeAlsoComeFromTheGamepad) {
    Key(KeyCode::F5, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));

    // Escape is not pressed on the keyboard here. The "keys" table maps gamepad B to it, and both
    // of its edges must carry over.
    Pad(GamepadButton::B, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Pad(GamepadButton::B, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// A key no table names is only worked out while it is held or settling, which a tap inside one
// frame still takes through all its edges.
TEST_F(BindingsTest, AKeyTappedInsideOneFrameIsHeldForThatFrameAndLetGoTheNext) {
    Key(KeyCode::F7, true);
    Key(KeyCode::F7, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F7));
    EXPECT_TRUE(Input::GetKey(KeyCode::F7));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F7));
    EXPECT_FALSE(Input::GetKey(KeyCode::F7));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F7));
    // Once the tap has run through its edges, a fresh press must give a new down edge, which shows
    // that no state is left over from the tap.
    Key(KeyCode::F7, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F7));
}

TEST_F(BindingsTest, LosingTheFocusLetsEverythingGo) {
    Key(KeyCode::LeftControl, true);
    Key(KeyCode::P, true);
    Frame();
    // No release event is queued for either key, so the loss of focus alone has to produce the up
    // edges. LeftControl is checked through its named button, while P appears in no binding and is
    // checked by code.
    Queue({.kind = Kind::FocusLost});
    Frame();
    EXPECT_EQ(State("Shoot"), "- up");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
}

TEST_F(BindingsTest, AxesFromKeysMouseWheelAndSticks) {
    Key(KeyCode::D, true);
    // Turn reads the horizontal movement: 4 times the sensitivity of 0.5 gives 2. The wheel step
    // of -1 times 0.1 gives -0.1 for Zoom.
    Queue({.kind = Kind::MouseMove, .x = 50, .y = 50, .dx = 4, .dy = 1});
    Queue({.kind = Kind::MouseWheel, .dy = -1});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Walk"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Zoom"), -0.1f);
    // Movement and wheel count for the frame they happen in only.
    Key(KeyCode::D, false);
    // With D released, Walk depends on the stick alone, and a deflection of -0.1 must read as
    // exactly 0. Full deflection below gives -1.
    PadAxis(GamepadAxis::LeftX, -0.1f);  // inside the dead zone
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Zoom"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Walk"), 0);
    PadAxis(GamepadAxis::LeftX, -1);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Walk"), -1);
    // An unknown axis name reads as 0 and does not throw.
    EXPECT_FLOAT_EQ(Input::GetAxis("No such axis"), 0);
}

TEST_F(BindingsTest, APressTakenByAWidgetIsNoButtonPress) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Play");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();  // 100 x 100 at the centre
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();

    // This point lies on the button at the centre of the canvas.
    Mouse(0, true, {640, 360});
    Frame();
    // The widget takes the press away from the named button only; the mouse button read by number
    // still reports it.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(State("Shoot"), "-");
    Mouse(0, false, {640, 360});
    Frame();
    // The release must not show as "- up" either, since Shoot never went down.
    EXPECT_EQ(State("Shoot"), "-");

    // The same mouse button outside the widget presses Shoot again, so the earlier press has not
    // left it blocked.
    Mouse(0, true, {10, 10});  // away from the UI
    Frame();
    EXPECT_EQ(State("Shoot"), "held down");
}

}  // namespace
}  // namespace testing_input
