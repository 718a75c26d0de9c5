// The showroom scene as the program shows it at 1280 x 720: sky, a sunlit crate, the scope
// camera's view of the target, and the UI panel's Chinese and coloured texts and its widgets.
// The picture is kept as showroom.png next to this test program.
#include "fixture.h"

#include "engine/render/camera.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/rect_transform.h"

#include <functional>

namespace testing_render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;

class ShowroomTest : public RenderTest {
  protected:
    void SetUp() override {
        StartWindowedOver(KESTRUNE_SOURCE_CONTENT_DIR);
        engine->scenes().LoadFileNow(std::filesystem::path(KESTRUNE_SOURCE_CONTENT_DIR) / "scenes" /
                                     "showroom.json");
        ASSERT_FALSE(engine->failure());
        Frames(60);
        ReadBack();
        SavePicture("showroom.png");
    }
    Rect ScreenRectOf(const char* path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
    }
    // The share of pixels inside `r` (bottom-left pixels) for which `test` holds.
    float Share(const Rect& r, const std::function<bool(const Color&)>& test) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++all)
                hits +=
                    test(PixelAtBottomLeft(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
    }
    Color Seen(const char* camera, Vector3 world) {
        const Vector3 s =
            GameObject::Find(camera)->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        return PixelAtBottomLeft(s.x, s.y);
    }
};

TEST_F(ShowroomTest, ThreeDimensionalViewShowsSkyLitCrateAndTheScope) {
    const Color sky = PixelAt(640, 20);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    const Color crateTop = Seen("Main Camera", {1.3f, 1.6f, 6});
    EXPECT_GT(crateTop.r, 0.75f);
    EXPECT_GT(crateTop.r, crateTop.b + 0.4f);
    // The scope's narrow view is filled by the man in the red coat.
    const Color coat = Seen("Scope Camera", {-4.6f, 1.0f, 16});
    const Vector3 at = GameObject::Find("Scope Camera")
                           ->GetComponent<engine::Camera>()
                           ->WorldToScreenPoint({-4.6f, 1.0f, 16});
    EXPECT_GT(coat.r, 0.3f) << "at " << at.x << "," << at.y;
    EXPECT_GT(coat.r, coat.g * 3) << "at " << at.x << "," << at.y;
    // ...which is small in the main view at the same spot on the screen.
    const Rect scope{0.705f * 1280, 0.555f * 720, 0.275f * 1280, 0.41f * 720};
    EXPECT_GT(Share(scope, [](const Color& c) { return c.r > 0.3f && c.r > c.g * 3; }), 0.04f);
}

TEST_F(ShowroomTest, PanelHoldsItsTextsAndWidgets) {
    auto white = [](const Color& c) { return Brightness(c) > 0.8f; };
    auto panelDark = [](const Color& c) { return Brightness(c) < 0.25f; };
    const Rect title = ScreenRectOf("Canvas/Panel/Title");
    EXPECT_GT(Share(title, white), 0.04f);
    EXPECT_GT(Share(title, panelDark), 0.4f);
    // Colour tags: red and gold runs in the briefing.
    const Rect briefing = ScreenRectOf("Canvas/Panel/Briefing");
    EXPECT_GT(
        Share(briefing, [](const Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; }),
        0.003f);
    EXPECT_GT(
        Share(briefing, [](const Color& c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.45f; }),
        0.003f);

    // The slider at 6 of 1..12: orange fill on the left, the white handle, the dark groove on the
    // right.
    const Rect slider = ScreenRectOf("Canvas/Panel/Zoom Slider");
    const float mid = slider.y + slider.height / 2;
    const Color fill = PixelAtBottomLeft(slider.x + slider.width * 0.2f, mid);
    EXPECT_TRUE(Near(fill, {0xF0 / 255.0f, 0xA9 / 255.0f, 0x3A / 255.0f, 1}, 0.08f));
    const Rect handle = ScreenRectOf("Canvas/Panel/Zoom Slider/Handle Slide Area/Handle");
    EXPECT_GT(Brightness(PixelAtBottomLeft(handle.center().x, handle.center().y)), 0.9f);
    EXPECT_LT(Brightness(PixelAtBottomLeft(slider.x + slider.width * 0.85f, mid)), 0.15f);

    // Buttons: green start button with its label; the back button greyed as not interactable.
    const Rect start = ScreenRectOf("Canvas/Panel/Start Button");
    EXPECT_TRUE(Near(PixelAtBottomLeft(start.x + 6, start.y + 6),
                     {0x2E / 255.0f, 0x8B / 255.0f, 0x57 / 255.0f, 1}, 0.08f));
    EXPECT_GT(Share(start, white), 0.03f);
    const Rect back = ScreenRectOf("Canvas/Panel/Back Button");
    const Color greyed = PixelAtBottomLeft(back.x + 6, back.y + 6);
    EXPECT_LT(Brightness(greyed), 0x90 / 255.0f - 0.15f);
}

}  // namespace
}  // namespace testing_render
