// The round sight drawn over a camera's view and read back: the view inside the circle, black
// beyond it, a reticle one crisp pixel row wide, and the camera kept to the circle's square, or
// left whole while the sight has no size.
#include "fixture.h"

#include "engine/render/camera.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/round_sight.h"
#include "engine/ui/ui_queries.h"

#include <cmath>
#include <string>
#include <utility>

namespace testing_render {
namespace {

using engine::Color;
using engine::GameObject;

const Color kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

class RoundSightTest : public RenderTest {
  protected:
    void SetUp() override { StartWindowed(); }
    // The sight in a rectangle of w x h pixels centred on the screen, over a green view, which it
    // keeps to its circle unless `keepsView` is false.
    void Show(int w, int h, bool keepsView = true) {
        LoadScene(R"([
            {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#00FF00"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Sight", "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                     "sizeDelta": [)" +
                  std::to_string(w) + ", " + std::to_string(h) + R"(]},
                    {"type": "RoundSight", )" +
                  std::string(keepsView ? R"("viewCamera": "Cam", )" : "") +
                  R"("lineWidth": 1, "raycastTarget": false}]}]}])");
        Frames(2);
        ReadBack();
    }
    engine::RoundSight* Sight() {
        return GameObject::Find("Canvas/Sight")->GetComponent<engine::RoundSight>();
    }
    engine::Camera* Cam() { return GameObject::Find("Cam")->GetComponent<engine::Camera>(); }
};

TEST_F(RoundSightTest, RoundAtEveryShapeWithACrispReticleAndTheViewKeptToTheCircle) {
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{720, 540}, Shape{400, 700}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        Show(shape.w, shape.h);
        const engine::Rect rect = *engine::ScreenRectOf(GameObject::Find("Canvas/Sight"));
        const engine::RoundSight::Circle c = Sight()->CircleIn(rect);
        EXPECT_NEAR(c.radius, 0.47f * std::min(shape.w, shape.h), 1);
        auto at = [&](float dx, float dy) {
            return PixelAtBottomLeft(c.centre.x + dx, c.centre.y + dy);
        };
        const float r = c.radius;
        // Inside the lens, between the cross's arms, the view shows; on the diagonal beyond the
        // rim it is black, though still inside the rectangle's corners.
        EXPECT_TRUE(Near(at(0.3f * r, 0.3f * r), kGreen, 0.1f));
        EXPECT_TRUE(Near(at(0.75f * r, 0.75f * r), kBlack, 0.02f));
        EXPECT_TRUE(Near(at(-0.75f * r, -0.75f * r), kBlack, 0.02f));
        // Round, not square: along the axes the rim is at the radius.
        EXPECT_TRUE(Near(at(0.2f * r, 0.8f * r), kGreen, 0.35f));
        EXPECT_TRUE(Near(at(0.2f * r, 1.03f * r), kBlack, 0.02f));
        // The vignette darkens towards the rim.
        EXPECT_LT(Brightness(at(0.62f * r, 0.62f * r)), Brightness(at(0.3f * r, 0.3f * r)) - 0.05f);
        // The fine cross is one dark row of pixels: the rows beside it are the clear view.
        const int y = static_cast<int>(c.centre.y);
        int dark = 0;
        for (int dy = -3; dy <= 3; ++dy)
            if (Brightness(PixelAtBottomLeft(c.centre.x + 0.15f * r, y + dy + 0.5f)) < 0.3f) ++dark;
        EXPECT_EQ(dark, 1);
        // The camera draws only the circle, in its square.
        ASSERT_TRUE(Cam()->screenClip.has_value());
        EXPECT_NEAR(Cam()->screenClip->width, std::min(rect.width, 2 * r), 2);
        EXPECT_NEAR(Cam()->screenClip->height, std::min(rect.height, 2 * r), 2);
        ASSERT_TRUE(Cam()->screenDisc.has_value());
        EXPECT_NEAR(Cam()->screenDisc->z, r, 0.5f);
    }
    SavePicture("round_sight.png");
    // Taken away, the sight gives the camera its whole view back.
    GameObject::Find("Canvas/Sight")->SetActive(false);
    EXPECT_FALSE(Cam()->screenClip.has_value());
    EXPECT_FALSE(Cam()->screenDisc.has_value());
}

// The black is the sight's own, not only the view kept to the circle: over a view drawn whole,
// every pixel of the rectangle beyond the rim is black, on a grid fine enough to find a gap
// between the pieces the black is drawn in.
TEST_F(RoundSightTest, BlackEverywhereBeyondTheRimOverAWholeView) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{400, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Show(w, h, false);
        const engine::Rect rect = *engine::ScreenRectOf(GameObject::Find("Canvas/Sight"));
        const engine::RoundSight::Circle c = Sight()->CircleIn(rect);
        int checked = 0, notBlack = 0;
        for (float y = rect.y + 0.5f; y < rect.yMax(); y += 3)
            for (float x = rect.x + 0.5f; x < rect.xMax(); x += 3) {
                if (std::hypot(x - c.centre.x, y - c.centre.y) < c.radius + 1) continue;
                ++checked;
                if (!Near(PixelAtBottomLeft(x, y), kBlack, 0.02f)) ++notBlack;
            }
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(notBlack, 0);
        EXPECT_TRUE(Near(PixelAtBottomLeft(c.centre.x + 0.3f * c.radius, c.centre.y + 0.3f * c.radius),
                         kGreen, 0.1f));
    }
}

// A scope is shown scaled to nothing until it opens: all that while the view stays whole, not
// kept to an empty circle.
TEST_F(RoundSightTest, ScaledToNothingItLeavesTheWholeView) {
    Show(1280, 720);
    ASSERT_TRUE(Cam()->screenClip.has_value());
    GameObject::Find("Canvas/Sight")->transform()->SetLocalScale({0, 0, 0});
    Frames(2);
    ReadBack();
    EXPECT_FALSE(Cam()->screenClip.has_value());
    EXPECT_FALSE(Cam()->screenDisc.has_value());
    for (const engine::Vector2 at : {engine::Vector2{640, 360}, engine::Vector2{100, 100}})
        EXPECT_TRUE(Near(PixelAtBottomLeft(at.x, at.y), kGreen, 0.05f)) << at.x << ", " << at.y;
}

}  // namespace
}  // namespace testing_render
