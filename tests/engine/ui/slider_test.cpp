// Slider values: clamping, whole numbers, change notifications, pointer drags.
#include "ui_fixture.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/slider.h"

namespace testing_ui {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Slider;

// Adds a slider with a listening probe to the UI fixture. Every notification reaches the probe's
// `Level` and is kept as text, so a test can check both how many were sent and which values they
// carried.
class SliderTest : public UiTest {
protected:
    // The slider covers x 100 to 300 and y 100 to 120 on screen, and the drag tests compute their
    // pointer positions from that. The range is set before the binding is added, so setting it up
    // cannot appear among the recorded calls.
    Slider* MakeSlider(float min, float max, bool whole) {
        GameObject* canvas = Canvas("Canvas", 0);
        Slider* s = Box(canvas, "Slider", Rect{100, 100, 200, 20})->AddComponent<Slider>();
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->SetWholeNumbers(whole);
        // The method is found by name, so "Level" has to match the name that ClickProbe registers
        // in Reflect.
        s->onValueChanged.bindings.push_back({engine::Ref<GameObject>(probe), "ClickProbe", "Level", {}});
        probe->GetComponent<ClickProbe>()->calls.clear();
        return s;
    }
    std::vector<std::string>& Calls() { return probe->GetComponent<ClickProbe>()->calls; }
    // This initializer runs after the UiTest constructor, so the engine already exists when the
    // probe object is created.
    GameObject* probe = [] {
        GameObject* go = GameObject::Create("Probe");
        go->AddComponent<ClickProbe>();
        return go;
    }();
};

TEST_F(SliderTest, ValuesStayInRangeAndRoundWhenWhole) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value out of range ends
    // on the limit, as 12.7 does on 10.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},   {0, 1, false, -2, 0},
        {1, 4, false, 0, 1},         {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4},
        {0, 10, true, 2.5f, 2},      {0, 10, true, 3.5f, 4},    {0, 10, true, 12.7f, 10},
        {-5, 5, true, -0.4f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        Slider* s = MakeSlider(c.min, c.max, c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
    }
}

TEST_F(SliderTest, ValueChangedFiresOnlyOnAChange) {
    Slider* s = MakeSlider(0, 1, false);
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValue(3);  // clamps to 1: a change
    s->SetValue(7);  // still 1: none
    s->SetValueWithoutNotify(0.25f);
    // The repeated 0.5, the second value clamped to 1 and the silent set leave no entry.
    // std::to_string writes six decimals.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Level 0.500000", "Level 1.000000"}));
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
}

// Moving a limit past the stored value must pull the value along at once, without another
// SetValue: 8 becomes 5, then 1 becomes 2.
TEST_F(SliderTest, NarrowingTheRangeClampsTheValue) {
    Slider* s = MakeSlider(0, 10, false);
    s->SetValue(8);
    s->SetMaxValue(5);
    EXPECT_FLOAT_EQ(s->value(), 5);
    s->SetValue(1);
    s->SetMinValue(2);
    EXPECT_FLOAT_EQ(s->value(), 2);
}

TEST_F(SliderTest, DraggingFollowsThePointerOnlyWhenInteractable) {
    Slider* s = MakeSlider(0, 4, true);
    auto& es = engine::EventSystem::Current();
    // The press alone sets the value: (150 - 100) / 200 is 0.25, times the range of 4 is 1.
    es.PointerDown(0, {150, 110});  // a quarter along: 1
    EXPECT_FLOAT_EQ(s->value(), 1);
    es.PointerMove(0, {220, 110});  // 0.6 along: 2.4, rounded
    EXPECT_FLOAT_EQ(s->value(), 2);
    es.PointerMove(0, {900, 110});  // past the end
    EXPECT_FLOAT_EQ(s->value(), 4);
    es.PointerUp(0, {900, 110});

    s->SetInteractable(false);
    es.PointerDown(0, {100, 110});
    es.PointerUp(0, {100, 110});
    EXPECT_FLOAT_EQ(s->value(), 4);
    // One call each for 1, 2 and 4; the tap at the left end, which would have meant 0, adds none.
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(SliderTest, ScreenPointForValueRoundTripsThroughADrag) {
    Slider* s = MakeSlider(0, 1, false);
    auto& es = engine::EventSystem::Current();
    // The point lies at 100 + 0.75 * 200 = 250, inside the slider, so pressing there must give the
    // same value back.
    const engine::Vector2 p = s->ScreenPointForValue(0.75f);
    EXPECT_FLOAT_EQ(p.x, 250);
    es.PointerDown(0, p);
    es.PointerUp(0, p);
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
}

}  // namespace
}  // namespace testing_ui
