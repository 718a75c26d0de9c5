#pragma once
// A headless engine with the input module over bindings given as JSON text; events are queued
// as the window would queue them and become input state in the next frame.
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/window/platform_events.h"
#include "engine/window/screen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_input {

using Kind = engine::PlatformEvent::Kind;

class InputTest : public ::testing::Test {
protected:
    explicit InputTest(const std::string& bindings = "{}") {
        engine::Screen::SetSize(1280, 720);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = "."});
        engine->AddModule(std::make_unique<engine::InputModule>(engine::Bindings::Parse(bindings)));
        engine::EventSystem::Current().CancelAll();
    }
public:
    ~InputTest() override {
        engine::EventSystem::Current().CancelAll();
        engine.reset();
        engine::InputSystem::Current().Reset();
    }
    void Queue(engine::PlatformEvent e) { engine::PlatformEventQueue().push_back(e); }
    void Key(engine::KeyCode k, bool down) { Queue({.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = k}); }
    void Mouse(int button, bool down, engine::Vector2 p = {10, 10}) {
        Queue({.kind = down ? Kind::MouseDown : Kind::MouseUp, .button = button, .x = p.x, .y = p.y});
    }
    void Pad(engine::GamepadButton b, bool down) {
        Queue({.kind = down ? Kind::GamepadDown : Kind::GamepadUp, .button = static_cast<int>(b)});
    }
    void PadAxis(engine::GamepadAxis a, float v) { Queue({.kind = Kind::GamepadAxisMoved, .axis = a, .value = v}); }
    void Touch(Kind kind, int finger, engine::Vector2 p) { Queue({.kind = kind, .button = finger, .x = p.x, .y = p.y}); }
    void Frame() { engine->RunFrame(); }

    std::unique_ptr<engine::Engine> engine;
};

// A 100 x 100 widget with an image, centred at `centre` of its canvas.
inline engine::GameObject* Widget(engine::GameObject* canvas, const char* name, engine::Vector2 centre) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    go->AddComponent<engine::Image>();
    return go;
}

// held / pressed this frame / released this frame, as one word for tables.
inline std::string State(const std::string& button) {
    std::string s = engine::Input::GetButton(button) ? "held" : "-";
    if (engine::Input::GetButtonDown(button)) s += " down";
    if (engine::Input::GetButtonUp(button)) s += " up";
    return s;
}

}  // namespace testing_input
