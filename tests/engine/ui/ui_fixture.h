#pragma once
// A headless engine with helpers to build canvases and widgets in code, laid out in screen
// pixels (1280 x 720, origin bottom left), and a probe whose methods UI bindings call by name.
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_ui {

class ClickProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ClickProbe, engine::Behaviour)
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
    static void Reflect(engine::TypeBuilder<ClickProbe>& t) {
        t.Method("Hit", &ClickProbe::Hit).Method("Take", &ClickProbe::Take).Method("Say", &ClickProbe::Say)
            .Method("Level", &ClickProbe::Level);
    }
};

class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    engine::GameObject* Canvas(const std::string& name, int sortingOrder);
    // A child laid out at `r` (pixels) with an Image, under a canvas or another UI object.
    engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Rect r);
    void Tap(engine::Vector2 p, int pointer = 0);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_ui
