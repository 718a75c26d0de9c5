// Rectangle layout, canvas scaling with the screen, and image fills.
#include "ui_fixture.h"

#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

#include <string>
#include <vector>

namespace testing_ui {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Sets up rectangles, canvases and images and compares the resulting pixels with values worked out
// by hand. A canvas turns the screen size into a scale, each RectTransform places itself inside
// its parent's rectangle, and images draw the filled part of the rectangle they are given. The
// last test ties this together by checking the list from CollectUi() against what each transform
// computes for itself. Pixel y grows upwards from the bottom of the 1280 by 720 screen.
class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizeGivePixels) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot is the point of the
    // box that sits at the anchored position. Stretched: 1280 - 20 = 1260 wide, centred on 640, so
    // it starts at 10. Top right: 1280 - 10 - 200 = 1070 and 720 - 10 - 100 = 610.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"top right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, 5, 1280, 40}},
    };
    engine::GameObject* canvas = Canvas("Canvas", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        // Read right after the fields are set, with no frame between, so the rectangle has to
        // follow the current values.
        EXPECT_EQ(rt->ScreenRect(), c.expected);
    }
}

TEST_F(LayoutTest, CanvasScalesFromItsReferenceResolution) {
    engine::GameObject* canvasObject = Canvas("Canvas", 0);
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->referenceResolution = {640, 360};
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio: 1280x360 gives 1280 / 640 = 2 or 360 /
    // 360 = 1. The last case tells the kind of mean apart: the ratios are 4 and 1, whose geometric
    // mean is 2, while a plain average would give 2.5.
    for (const Case& c : {Case{1280, 720, 0.5f, 2}, Case{640, 360, 0, 1}, Case{1280, 360, 0, 2}, Case{1280, 360, 1, 1},
                          Case{2560, 360, 0.5f, 2}}) {
        engine::Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.width << "x" << c.height << " match " << c.match;
    }
    engine::Screen::SetSize(1280, 720);
    canvas->matchWidthOrHeight = 0.5f;
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform()->SetParent(canvasObject->transform(), false);
    auto* rt = box->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 40};
    rt->anchoredPosition = {10, 0};
    // At scale 2 the box is 200 by 80 and its offset 20, so its centre is (660, 360) and its
    // corner (560, 320).
    EXPECT_EQ(rt->ScreenRect(), (Rect{560, 320, 200, 80}));
}

TEST_F(LayoutTest, FillAmountIsKeptInRangeAndShapesTheDrawing) {
    engine::GameObject* canvas = Canvas("Canvas", 0);
    auto* image = Box(canvas, "Bar", Rect{100, 100, 200, 20})->GetComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    // The last pair matters beyond this loop: the image keeps 0.25, and both drawings below use
    // it.
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out);
    }
    engine::DrawList2D list;
    image->Draw(list, Rect{100, 100, 200, 20}, 1);
    ASSERT_EQ(list.vertices().size(), 6u);
    EXPECT_FLOAT_EQ(list.vertices()[1].x, 150);  // a quarter of the width, from the left

    // Without this, index 0 would still be a vertex of the horizontal fill.
    list.Clear();
    image->fillMethod = engine::FillMethod::Vertical;
    image->fillOrigin = 1;  // from the top
    image->Draw(list, Rect{100, 100, 200, 20}, 1);
    // A quarter of the height is 5, so a fill hanging from the top edge at 120 ends at 115.
    EXPECT_FLOAT_EQ(list.vertices()[0].y, 115);
}

TEST_F(LayoutTest, RadialFillSweepsFromItsOriginThroughTheCorners) {
    const Rect square{0, 0, 100, 100};
    // A quarter from the top, clockwise: centre, top middle, top right corner, right middle.
    auto quarter = engine::Image::RadialOutline(square, 0.25f, 2, true);
    ASSERT_EQ(quarter.size(), 4u);
    const Vector2 expected[] = {{50, 50}, {50, 100}, {100, 100}, {100, 50}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(quarter[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(quarter[i].y, expected[i].y, 1e-3) << i;
    }
    // Counter-clockwise from the bottom, three quarters: passes three corners.
    auto most = engine::Image::RadialOutline(square, 0.75f, 0, false);
    // The centre, the start at the bottom middle, three corners and the end at the left middle
    // make six points.
    ASSERT_EQ(most.size(), 6u);
    EXPECT_NEAR(most.back().x, 0, 1e-3);
    EXPECT_NEAR(most.back().y, 50, 1e-3);
}

// The UI walk that drawing and hit tests share lays each rectangle out from its parent's as it
// goes down; every element must land exactly where its own RectTransform puts it, through a
// scaled canvas, stretched and offset parents, a moved and scaled transform, an object without a
// rectangle and a nested canvas.
TEST_F(LayoutTest, CollectedRectanglesAreTheTransformsOwn) {
    engine::GameObject* root = Canvas("Canvas", 0);
    // The screen ratios are 1.6 and 1.2, so the scale is not a whole number and rounding
    // differences between the two ways of computing have a chance to show.
    root->GetComponent<engine::Canvas>()->referenceResolution = {800, 600};
    engine::GameObject* panel = Box(root, "Panel", {40, 30, 600, 400});
    auto* panelRect = panel->GetComponent<RectTransform>();
    // Moving the anchors apart after Box() has set the size makes the panel stretch with its
    // parent, so an error in the parent's rectangle would carry into it.
    panelRect->anchorMin = {0.1f, 0.2f};
    panelRect->anchorMax = {0.9f, 0.7f};
    panelRect->pivot = {0.3f, 0.6f};
    panel->transform()->SetLocalPosition({7.5f, -3.25f, 0});
    panel->transform()->SetLocalScale({1.5f, 0.75f, 1});
    engine::GameObject* row = Box(panel, "Row", {60, 50, 300, 40});
    row->GetComponent<RectTransform>()->anchorMax = {1, 0.5f};
    Box(row, "Cell", {70, 55, 33.3f, 17.7f});
    // Has no rectangle of its own, so the walk must still hand a usable parent rectangle down to
    // Orphan.
    engine::GameObject* loose = engine::GameObject::Create("No Rectangle");
    loose->transform()->SetParent(panel->transform(), false);
    engine::GameObject* orphan = engine::GameObject::Create("Orphan");
    orphan->transform()->SetParent(loose->transform(), false);
    orphan->AddComponent<RectTransform>()->anchorMin = {0.2f, 0.1f};
    orphan->AddComponent<engine::Image>();
    engine::GameObject* inner = Canvas("Inner", 2);
    inner->transform()->SetParent(row->transform(), false);
    inner->GetComponent<RectTransform>()->anchorMin = {0.25f, 0};
    Box(inner, "Inner Cell", {90, 60, 20, 10});

    const std::vector<engine::UiElement> ui = engine::CollectUi();
    std::vector<std::string> names;
    for (const engine::UiElement& e : ui) {
        names.push_back(e.graphic->gameObject()->name());
        const Rect own = e.graphic->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        // Compared exactly and not within a tolerance, so both paths have to do the same
        // arithmetic.
        EXPECT_EQ(e.rect, own) << names.back();
    }
    // Parents come before their children, and objects without a graphic are left out. Inner Cell
    // sits under Row and would come before Orphan in plain tree order, but its nested canvas has
    // sorting order 2 and so goes last.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Row", "Cell", "Orphan", "Inner Cell"}));
}

}  // namespace
}  // namespace testing_ui
