/*
 * Starts a fresh engine on a 1280 x 720 screen for each test and takes it down afterwards. Tests
 * build a canvas first, hang boxes under it by screen position, and then send pointer events
 * through the shared event system. That system outlives a single test, so presses are cancelled at
 * both ends.
 */
#include "ui_fixture.h"

#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace testing_ui {

ENGINE_REGISTER_COMPONENT(ClickProbe)

UiTest::UiTest() {
    engine::Screen::SetSize(1280, 720);
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = "."});
    engine::EventSystem::Current().CancelAll();
}

UiTest::~UiTest() {
    // Cancelled before the engine goes, while the objects a pointer may be pressing still exist.
    engine::EventSystem::Current().CancelAll();
    engine.reset();
}

engine::GameObject* UiTest::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

engine::GameObject* UiTest::Box(engine::GameObject* parent, const std::string& name, engine::Rect r) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With anchors and pivot in the bottom left corner, anchoredPosition is simply the distance
    // between the two lower left corners.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    // Positions are relative to the parent's rectangle.
    const engine::Rect p = parent->GetComponent<engine::RectTransform>()->ScreenRect();
    rt->anchoredPosition = {r.x - p.x, r.y - p.y};
    rt->sizeDelta = {r.width, r.height};
    go->AddComponent<engine::Image>();
    return go;
}

void UiTest::Tap(engine::Vector2 p, int pointer) {
    engine::EventSystem::Current().PointerDown(pointer, p);
    engine::EventSystem::Current().PointerUp(pointer, p);
}

}  // namespace testing_ui
