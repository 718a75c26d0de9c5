// The gameplay scene's UI at the window sizes players have: texts fit their boxes and panels, and
// the parts a player reads or presses do not cover one another.
#include "gameplay_scene.h"

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "mission/mission_briefing_script.h"

#include <algorithm>
#include <ostream>

namespace engine {
// Lives in namespace engine so that argument-dependent lookup finds it when a Rect is streamed
// into a failure message from the test namespace.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
}
}  // namespace engine

namespace hud_test {
namespace {

using engine::Rect;

// Works in favour of the layout in both checks: Inside lets a rectangle stick out by this much,
// and Overlap ignores a shared strip no wider than this.
constexpr float kSlack = 1;  // pixels of rounding

struct ScreenSize {
    int width, height;
};

// GoogleTest finds this by its name and parameter type, and prints a failing size as "800x600" and
// not as raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// The object's rectangle on the screen in pixels. Neither lookup is checked, so the path must
// exist and carry a RectTransform.
Rect Box(const std::string& path) {
    return GameplayScene::Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
}

// Hands out a reference to the live component, so a test can put its own string in with SetText
// and measure it straight after.
engine::Text& TextAt(const std::string& path) {
    return *GameplayScene::Find(path)->GetComponent<engine::Text>();
}

// The ink of a text as drawn, and how many lines it takes.
struct Ink {
    // Stays a default Rect when the text has no glyphs.
    Rect bounds;
    size_t lines = 0;
};

// Lays the text out afresh in its own box at its canvas's scale and takes the bounds of the
// glyphs. No frame is run, so a string set just before is measured at once, and the scene gets no
// chance to write its own text back.
Ink InkOf(const std::string& path) {
    const engine::Text& text = TextAt(path);
    const auto* rt = text.gameObject()->GetComponent<engine::RectTransform>();
    const auto glyphs = text.Layout(rt->ScreenRect(), rt->canvasScale());
    if (glyphs.empty()) return {};
    // The limits start inside out, so the first glyph replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Ink ink;
    for (const auto& g : glyphs) {
        x0 = std::min(x0, g.rect.x), y0 = std::min(y0, g.rect.y);
        x1 = std::max(x1, g.rect.xMax()), y1 = std::max(y1, g.rect.yMax());
        ink.lines = std::max(ink.lines, g.line + 1);
    }
    ink.bounds = {x0, y0, x1 - x0, y1 - y0};
    return ink;
}

// For an outer box from x 100 to 300, an inner one from 99 to 301 still passes, while one that
// starts at 98 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Takes the width and the height of the shared area, and both must exceed the slack. Spans 0 to 50
// and 49 to 90 share 50 - 49 = 1 pixel, which is not more than 1, so they count as apart. A gap
// gives a negative number and so no overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kSlack &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kSlack;
}

// The smallest rectangle around both. An empty rectangle at the origin would stretch the result to
// the corner, so callers start from a real one.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

class Layout : public GameplayScene, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        // Without the font there are no true glyph sizes to judge. A skip in SetUp also keeps the
        // test body from running, which matters because no scene has been loaded yet.
        if (!engine::Font::Default()) GTEST_SKIP() << "the default font is not installed";
        Load(0, GetParam().width, GetParam().height);
    }
};

constexpr const char* kPanel = "Canvas/Briefing Panel";

// The number, the play button, the picture and the caption stay the same for all missions, so they
// are measured once. Only the mission's own texts are swapped in the loop.
TEST_P(Layout, EveryBriefingFitsThePanelBesideTheTargetPicture) {
    const auto* briefing = game::mission_briefing_script::instance.Get();
    ASSERT_NE(briefing, nullptr);
    const Rect panel = Box(kPanel);
    const Rect play = Box(std::string(kPanel) + "/Play Button");
    const Rect picture = Box("HUD Canvas/TargetImageBg");
    const Rect caption = InkOf("HUD Canvas/TargetImageBg/Target Caption").bounds;
    const Ink number = InkOf(std::string(kPanel) + "/Mission Number");
    EXPECT_TRUE(Inside(number.bounds, panel)) << number.bounds;
    EXPECT_FALSE(Overlap(number.bounds, picture)) << number.bounds << " on " << picture;
    EXPECT_FALSE(Overlap(number.bounds, caption)) << number.bounds << " on " << caption;

    // The hint is on another canvas than the briefing panel, so nothing in the layout itself keeps
    // the two apart.
    const Rect keysHint = InkOf("TouchControls/Touch Canvas/Panel/Keys Hint").bounds;
    EXPECT_FALSE(Overlap(keysHint, panel)) << "the keys hint " << keysHint << " under the panel";
    const Rect coachCaption = Box("TouchControls/Touch Canvas/Tutorial/Hand/Caption Panel");
    EXPECT_FALSE(Overlap(keysHint, coachCaption)) << "the keys hint " << keysHint << " under the coach's caption";

    // The short briefings set the number of missions. The other lists are read with at(), so a
    // list that is too short raises an exception and does not read past its end.
    for (size_t m = 0; m < briefing->short_briefing_strings.size(); ++m) {
        SCOPED_TRACE("mission index " + std::to_string(m));
        TextAt("HUD Canvas/Target Text").SetText(briefing->Texts_target.at(m));
        const Rect targetLine = InkOf("HUD Canvas/Target Text").bounds;
        EXPECT_FALSE(Overlap(targetLine, panel))
            << "the target line " << targetLine << " under the panel";
        // Holds what the next text must keep clear of. The short briefing is checked against the
        // number and the button, then added below, so the detail briefing is checked against the
        // short one too.
        std::vector<Rect> inks = {number.bounds, play};
        for (auto [name, texts] :
             {std::pair{"/Short Briefing", &briefing->short_briefing_strings},
              std::pair{"/Detail Briefing", &briefing->detail_briefing_strings}}) {
            const std::string path = std::string(kPanel) + name;
            TextAt(path).SetText(texts->at(m));
            const Ink ink = InkOf(path);
            // Two steps that together keep the words on the panel: the ink lies in the text's own
            // box, and that box lies in the panel.
            EXPECT_TRUE(Inside(ink.bounds, Box(path)))
                << name << " " << ink.bounds << " outside " << Box(path);
            EXPECT_TRUE(Inside(Box(path), panel))
                << name << " " << Box(path) << " outside " << panel;
            for (const Rect& other : inks)
                EXPECT_FALSE(Overlap(ink.bounds, other)) << name << " " << ink.bounds;
            EXPECT_FALSE(Overlap(ink.bounds, picture)) << name;
            EXPECT_FALSE(Overlap(ink.bounds, caption)) << name;
            inks.push_back(ink.bounds);
        }
    }
}

TEST_P(Layout, TheZoomLabelsStayOffTheHandleAndTheButtonsAtEveryStep) {
    game::mission_briefing_script::instance->briefing_panel_off();
    auto* slider = Find("HUD Canvas/Slider")->GetComponent<engine::Slider>();
    slider->SetMaxValue(7);  // the longest zoom range a rifle has
    const std::string touch = "TouchControls/Touch Canvas/Panel/";
    for (int step = 1; step <= 7; ++step) {
        slider->SetValue(static_cast<float>(step));
        Frames(1);  // the first step out of 0 zooms one further at once
        // The expected label comes from the slider after the frame, not from the loop's step,
        // because step 1 has already moved on to 2 by then.
        const std::string shown = std::to_string(static_cast<int>(slider->value())) + "x";
        SCOPED_TRACE("zoom " + shown);
        // If the label is stale, its ink has the wrong width and the overlap checks would measure
        // the wrong thing, so the test stops here.
        ASSERT_EQ(TextAt("HUD Canvas/Zooming Text").text, shown);
        const Rect zoomText = InkOf("HUD Canvas/Zooming Text").bounds;
        const Rect zoomLabel = InkOf("HUD Canvas/Slider/Zoom Label").bounds;
        EXPECT_FALSE(Overlap(zoomText, zoomLabel));
        // The handle moves with each step, so its box has to be read again inside the loop.
        for (const std::string& part : {std::string("HUD Canvas/Slider/Handle Area/Handle"),
                                        touch + "Pause Button", touch + "Fire Button"}) {
            EXPECT_FALSE(Overlap(zoomText, Box(part)))
                << zoomText << " on " << part << " " << Box(part);
            EXPECT_FALSE(Overlap(zoomLabel, Box(part)))
                << zoomLabel << " on " << part << " " << Box(part);
        }
    }
}

TEST_P(Layout, TheOnScreenButtonsAreApart) {
    game::mission_briefing_script::instance->briefing_panel_off();
    Frames(1);
    const std::string touch = "TouchControls/Touch Canvas/Panel/";
    // The slider's entry is joined with its handle, because the handle can reach past the slider's
    // own box at the end of its travel.
    const std::vector<std::pair<const char*, Rect>> controls = {
        {"focus", Box("HUD Canvas/Focus Button")},
        {"fire", Box(touch + "Fire Button")},
        {"pause", Box(touch + "Pause Button")},
        {"zoom slider with its handle at 0",
         Union(Box("HUD Canvas/Slider"), Box("HUD Canvas/Slider/Handle Area/Handle"))},
    };
    const Rect screen{0, 0, static_cast<float>(GetParam().width),
                      static_cast<float>(GetParam().height)};
    // With k starting at i + 1, each pair is compared once and no control with itself: four
    // controls make six pairs.
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(Inside(controls[i].second, screen)) << controls[i].first;
        for (size_t k = i + 1; k < controls.size(); ++k)
            EXPECT_FALSE(Overlap(controls[i].second, controls[k].second))
                << controls[i].first << " " << controls[i].second << " on " << controls[k].first
                << " " << controls[k].second;
    }
}

// 2147483647 is the largest 32-bit signed integer, ten digits long. The line count is checked as
// well as the box, since a number broken over two lines could still fit a tall box.
TEST_P(Layout, TheCoinCounterShowsTheLargestBalanceOnOneLine) {
    TextAt("Canvas/Top Bar/Coins Text").SetText("2147483647");
    const Ink ink = InkOf("Canvas/Top Bar/Coins Text");
    EXPECT_EQ(ink.lines, 1u);
    EXPECT_TRUE(Inside(ink.bounds, Box("Canvas/Top Bar/Coins Text"))) << ink.bounds;
    EXPECT_TRUE(Inside(ink.bounds, Box("Canvas/Top Bar"))) << ink.bounds;
    EXPECT_FALSE(Overlap(ink.bounds, Box("Canvas/Top Bar/Coin Icon")));
}

TEST_P(Layout, EveryLabelOfTheSceneFitsItsBox) {
    const Rect screen{0, 0, static_cast<float>(GetParam().width),
                      static_cast<float>(GetParam().height)};
    size_t laidOut = 0;
    for (const char* root : {"HUD Canvas", "TouchControls", "Canvas", "Result Complete Canvas",
                             "Result Failed Canvas"}) {
        for (engine::Text* text : Find(root)->GetComponentsInChildren<engine::Text>(true)) {
            const auto* rt = text->gameObject()->GetComponent<engine::RectTransform>();
            const auto glyphs = text->Layout(rt->ScreenRect(), rt->canvasScale());
            // An empty text has no ink to judge, and front() below needs at least one glyph.
            if (glyphs.empty()) continue;
            ++laidOut;
            const std::string name = text->gameObject()->name() + " \"" + text->text + "\"";
            // Starts from the first glyph, because joining onto a default rectangle would pull the
            // bounds to the screen's corner.
            Rect ink = glyphs.front().rect;
            for (const auto& g : glyphs) ink = Union(ink, g.rect);
            EXPECT_TRUE(Inside(ink, rt->ScreenRect()))
                << name << " " << ink << " outside " << rt->ScreenRect();
            EXPECT_TRUE(Inside(ink, screen)) << name;
        }
    }
    // Keeps the test from passing on nothing: if the search or the layout came back empty, no
    // expectation above would run.
    EXPECT_GT(laidOut, 40u);  // the panels' captions, buttons and the HUD's labels
}

// The size becomes the end of each test's name, such as 800x600. GoogleTest wants these names
// unique and made of letters, digits and underscores, so a new size must not repeat one.
INSTANTIATE_TEST_SUITE_P(WindowSizes, Layout,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1280, 720},
                                           ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace hud_test
