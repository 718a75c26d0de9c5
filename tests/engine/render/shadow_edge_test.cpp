// A shadow's straight edge read back from the screen: filtered, it stays a straight line with a
// soft rim, where an unfiltered map would draw it as stair-steps the size of its texels.
#include "fixture.h"

#include "engine/render/render_module.h"
#include "engine/runtime/game_object.h"

#include <cmath>
#include <vector>

namespace testing_render {
namespace {

class ShadowEdgeTest : public RenderTest {
  protected:
    void SetUp() override { StartWindowed(); }
};

TEST_F(ShadowEdgeTest, AStraightEdgeStaysStraightAndSoftWithoutStairSteps) {
    // Looking straight down on the street; a slab turned 25 degrees about the vertical, above and
    // behind the view, throws the edge of its shadow across it. The sun's map spans 120 m.
    LoadScene(R"([
        {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light", "shadowStrength": 1, "shadowDistance": 60}]},
        {"name": "Cam", "position": [0, 8, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Ground", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#C0C0C0"}]},
        {"name": "Slab", "position": [0, 2, -12], "rotation": [0, 25, 0], "scale": [16, 0.2, 16],
         "components": [{"type": "MeshRenderer"}]}])",
              R"({"ambient": "#202020"})");
    Frames(2);
    ReadBack();
    SavePicture("shadow_edge.png");

    struct Crossing {
        float x, y;
        int rim;  // pixels between a fifth and four fifths of the way from shade to light
    };
    std::vector<Crossing> edge;
    // From the top of each column down: the lit street, then the shadow's far edge.
    for (int x = width * 3 / 8; x < width * 7 / 8; x += 5) {
        std::vector<float> column(height);
        for (int y = 0; y < height; ++y) column[y] = Brightness(PixelAt(x, y));
        const float hi = column[0];
        float lo = hi;
        for (float b : column) lo = std::min(lo, b);
        if (hi - lo < 0.3f) continue;  // the edge does not cross this column
        const float mid = (lo + hi) / 2;
        int rim = 0;
        for (float b : column) {
            if (b <= lo + 0.05f) break;
            if (b > lo + 0.2f * (hi - lo) && b < lo + 0.8f * (hi - lo)) ++rim;
        }
        for (int y = 1; y < height; ++y)
            if ((column[y - 1] - mid) * (column[y] - mid) <= 0 && column[y - 1] != column[y]) {
                const float t = (mid - column[y - 1]) / (column[y] - column[y - 1]);
                edge.push_back({static_cast<float>(x), static_cast<float>(y - 1) + t, rim});
                break;
            }
    }
    ASSERT_GE(edge.size(), 40u) << "the shadow's edge is not in the picture";
    // The best straight line through the crossings, and how far any strays from it.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Crossing& c : edge) sx += c.x, sy += c.y, sxx += c.x * c.x, sxy += c.x * c.y;
    const double n = static_cast<double>(edge.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
    double worst = 0;
    for (const Crossing& c : edge) worst = std::max(worst, std::abs(c.y - (slope * c.x + offset)));
    EXPECT_GT(std::abs(slope), 0.2) << "the edge should run slantwise across the pixels";
    double rims = 0;
    int softColumns = 0;
    for (const Crossing& c : edge) {
        rims += c.rim;
        if (c.rim >= 3) ++softColumns;
    }
    // Soft: a rim several pixels wide all along (an unfiltered map gives one pixel or none).
    EXPECT_GT(softColumns, static_cast<int>(edge.size()) * 3 / 4) << "a hard, aliased rim";
    // Straight: the middle of the rim keeps to the line within a quarter of the rim's width, and
    // within a fraction of the texels' 4.5 px on the screen, which an unfiltered map steps by.
    EXPECT_LT(worst, 0.25 * rims / n) << "the edge strays " << worst << " px from a straight line";
    EXPECT_LT(worst, 2.5) << "stair-steps: the edge strays " << worst << " px from a straight line";
}

TEST_F(ShadowEdgeTest, TheSceneryShadowIsDrawnOnceWhileNothingChanges) {
    LoadScene(R"([
        {"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light", "shadowStrength": 1}]},
        {"name": "Cam", "position": [0, 8, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Ground", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
        {"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]}])");
    auto* render = engine->FindModule<engine::RenderModule>();
    auto drawn = [&] { return render->stats()->sceneryShadowDrawn; };
    Frames(1);
    EXPECT_TRUE(drawn());
    // Turning on the spot, as the marksman does, keeps the map.
    Frames(1);
    engine::GameObject::Find("Cam")->transform()->SetRotation(engine::Quat::Euler(60, 40, 0));
    Frames(1);
    EXPECT_FALSE(drawn());
    // The light turning draws it again.
    engine::GameObject::Find("Sun")->transform()->SetRotation(engine::Quat::Euler(50, 10, 0));
    Frames(1);
    EXPECT_TRUE(drawn());
    Frames(1);
    EXPECT_FALSE(drawn());
}

}  // namespace
}  // namespace testing_render
