// Which widget a tap reaches, and what a button's bindings call.
#include "ui_fixture.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace testing_ui {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Rect;

// Stacks buttons on the same spot, taps it and reads from a probe which button's binding was
// called. A tap goes through the event system to the widget on top, whose click runs its bindings,
// and these call methods of ClickProbe by name and add to its list of calls. That list is shared
// by all the taps of a test, so tests clear it or look only at its last entry. Canvas order,
// sibling order and the state of each widget decide which button is on top.
class EventSystemTest : public UiTest {
protected:
    // A button at the middle of the screen whose click notes `label` on the probe.
    Button* ButtonIn(GameObject* parent, const std::string& label) {
        // The middle of this rectangle is (600 + 40, 300 + 20), the point that `centre` holds.
        // Change both together, or the taps miss.
        GameObject* go = Box(parent, label, Rect{600, 300, 80, 40});
        auto* b = go->AddComponent<Button>();
        b->onClick.bindings.push_back({engine::Ref<GameObject>(probe), "ClickProbe", "Say", {engine::Value(label)}});
        return b;
    }
    // Members are initialised in the order they are declared, so this one has to stay ahead of the
    // two that use it.
    GameObject* probeObject = GameObject::Create("Probe");
    ClickProbe* probeComponent = probeObject->AddComponent<ClickProbe>();
    GameObject* probe = probeObject;
    const engine::Vector2 centre{640, 320};
};

// One arrangement of two overlapping buttons. `arrange` is a plain function pointer, so its
// lambdas cannot capture and get all they need as arguments.
struct HitCase {
    const char* name;
    void (*arrange)(GameObject* low, GameObject* high, Button* lowButton, Button* highButton);
    std::vector<std::string> expected;
};

TEST_F(EventSystemTest, TapReachesTheTopmostInteractableWidget) {
    const HitCase cases[] = {
        {"higher sorting order is on top", [](GameObject*, GameObject*, Button*, Button*) {}, {"Say high"}},
        {"sorting order beats creation order",
         [](GameObject* low, GameObject* high, Button*, Button*) {
             // Reverses the orders 0 and 5 given at creation, so the canvas made first ends up on
             // top.
             low->GetComponent<engine::Canvas>()->sortingOrder = 9;
             high->GetComponent<engine::Canvas>()->sortingOrder = 1;
         },
         {"Say low"}},
        {"a non-interactable widget lets the tap through",
         [](GameObject*, GameObject*, Button*, Button* h) { h->SetInteractable(false); }, {"Say low"}},
        {"without its enabled button the image is a plain panel and stops the tap",
         [](GameObject*, GameObject*, Button*, Button* h) { h->SetEnabled(false); }, {}},
        {"a disabled canvas takes nothing",
         [](GameObject*, GameObject* high, Button*, Button*) { high->GetComponent<engine::Canvas>()->SetEnabled(false); },
         {"Say low"}},
        {"an inactive widget takes nothing",
         [](GameObject*, GameObject*, Button*, Button* h) { h->gameObject()->SetActive(false); }, {"Say low"}},
        {"nothing interactable: nobody is called",
         [](GameObject*, GameObject*, Button* l, Button* h) {
             // Both buttons let the tap through and nothing lies below them, so the list stays
             // empty.
             l->SetInteractable(false);
             h->SetInteractable(false);
         },
         {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* low = Canvas("Low", 0);
        GameObject* high = Canvas("High", 5);
        Button* lowButton = ButtonIn(low, "low");
        Button* highButton = ButtonIn(high, "high");
        c.arrange(low, high, lowButton, highButton);
        probeComponent->calls.clear();
        Tap(centre);
        EXPECT_EQ(probeComponent->calls, c.expected);
        engine::Destroy(low);
        engine::Destroy(high);
        // Lets the destroyed canvases go before the next case builds its own in the same place,
        // where old buttons could take the tap.
        Frames(1);
    }
}

TEST_F(EventSystemTest, LaterSiblingIsOnTopAndAPlainPanelStopsTheTap) {
    GameObject* canvas = Canvas("Canvas", 0);
    ButtonIn(canvas, "first");
    Button* second = ButtonIn(canvas, "second");
    Tap(centre);
    EXPECT_EQ(probeComponent->calls, std::vector<std::string>{"Say second"});

    // Later siblings lie on top, so index 0 puts this button under the first one.
    second->transform()->SetSiblingIndex(0);
    Tap(centre);
    // The list still holds the earlier call, so only the last entry is compared.
    EXPECT_EQ(probeComponent->calls.back(), "Say first");

    // A panel drawn over the buttons (a modal background) swallows the tap.
    Box(canvas, "Panel", Rect{0, 0, 1280, 720});
    probeComponent->calls.clear();
    Tap(centre);
    EXPECT_TRUE(probeComponent->calls.empty());
    // The two answers differ on purpose: the point is covered by UI, yet there is no widget there
    // to receive the tap.
    EXPECT_TRUE(engine::EventSystem::Current().IsOverUI(centre));
    EXPECT_EQ(engine::EventSystem::Current().WidgetAt(centre), nullptr);
}

TEST_F(EventSystemTest, ReleaseAwayFromTheButtonIsNoClick) {
    GameObject* canvas = Canvas("Canvas", 0);
    ButtonIn(canvas, "b");
    auto& es = engine::EventSystem::Current();
    es.PointerDown(0, centre);
    // The same pointer leaves the button, whose left edge is at 600, before it is released, so
    // press and release do not meet on one widget.
    es.PointerMove(0, {100, 100});
    es.PointerUp(0, {100, 100});
    EXPECT_TRUE(probeComponent->calls.empty());
}

TEST_F(EventSystemTest, BindingsCallMethodsByNameWithTheirArgument) {
    GameObject* canvas = Canvas("Canvas", 0);
    Button* b = Box(canvas, "B", Rect{600, 300, 80, 40})->AddComponent<Button>();
    const engine::Ref<GameObject> target(probe);
    // Bindings run in list order, and one that cannot be resolved must not stop the rest. An empty
    // type name still finds the method on the target, and the last entry has no target at all.
    b->onClick.bindings = {
        {target, "ClickProbe", "Hit", {}},
        {target, "ClickProbe", "Take", {engine::Value(3)}},
        {target, "", "Say", {engine::Value(std::string("任务"))}},
        {target, "ClickProbe", "NoSuchMethod", {}},  // logged, nothing else
        {target, "NoSuchType", "Hit", {}},           // logged, nothing else
        {engine::Ref<GameObject>(), "ClickProbe", "Hit", {}},
    };
    Tap(centre);
    EXPECT_EQ(probeComponent->calls, (std::vector<std::string>{"Hit", "Take 3", "Say 任务"}));
}

}  // namespace
}  // namespace testing_ui
