// Cameras that draw into a texture: a picture taken on request (not every frame, never on the
// screen) that a UI image then shows; the same request headless draws nothing; and the content
// description of such a texture.
#include "fixture.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/value.h"
#include "engine/ui/ui_queries.h"

namespace testing_render {
namespace {

using engine::Color;
using engine::GameObject;

// The screen's camera sees nothing and clears to black; the portrait camera, disabled, sees a red
// box against a blue background; a UI image in the lower left shows the portrait's texture.
constexpr const char* kScene = R"([
    {"name": "Screen", "components": [{"type": "Camera", "clearFlags": "SolidColor",
                                        "backgroundColor": "#000000", "cullingMask": 8}]},
    {"name": "Portrait", "components": [{"type": "Camera", "enabled": false, "clearFlags": "SolidColor",
                                          "backgroundColor": "#0000FF", "fieldOfView": 40,
                                          "targetTexture": "shot"}]},
    {"name": "Box", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Picture", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [40, 40], "sizeDelta": [256, 128]},
            {"type": "Image", "sprite": "shot", "raycastTarget": false}]}]}])";

constexpr const char* kShot = R"({"width": 64, "height": 32, "color": "#00FF00"})";

Color TexelAt(const engine::Texture& t, int x, int y) {
    const uint8_t* p = t.pixels().data() + (static_cast<size_t>(y) * t.width() + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

engine::Camera* Portrait() {
    return GameObject::Find("Portrait")->GetComponent<engine::Camera>();
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

class TargetTextureTest : public RenderTest {};

TEST_F(TargetTextureTest, PictureTakenOnRequestIsShownByAnImageAndNeverOnTheScreen) {
    StartWindowed();
    WriteFile("textures/shot.json", kShot);
    LoadScene(kScene, R"({"ambient": "#FFFFFF"})");
    engine::Texture& shot = *Portrait()->targetTexture.Get();
    ASSERT_EQ(shot.width(), 64);
    // Its rectangle is a share of the texture, not of the screen.
    EXPECT_FLOAT_EQ(Portrait()->pixelRect().width, 64);
    EXPECT_FLOAT_EQ(Portrait()->aspect(), 2);

    Frames(1);
    EXPECT_TRUE(Near(TexelAt(shot, 32, 16), kGreen, 0.01f)) << "nothing drawn before the request";

    Portrait()->Render();
    Frames(1);
    ReadBack();
    SavePicture("target_texture.png");
    EXPECT_TRUE(Near(TexelAt(shot, 32, 16), kRed, 0.05f));
    EXPECT_TRUE(Near(TexelAt(shot, 1, 1), kBlue, 0.05f));
    const engine::Rect picture = *engine::ScreenRectOf(GameObject::Find("Canvas/Picture"));
    EXPECT_TRUE(Near(PixelAtBottomLeft(picture.center().x, picture.center().y), kRed, 0.05f));
    EXPECT_TRUE(Near(PixelAtBottomLeft(picture.x + 4, picture.y + 4), kBlue, 0.05f));
    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2), kBlack, 0.02f))
        << "the portrait drew on the screen";

    // Taken once: the box turning white afterwards leaves the picture as it was.
    GameObject::Find("Box")->GetComponent<engine::MeshRenderer>()->SetColor(Color::White());
    Frames(2);
    EXPECT_TRUE(Near(TexelAt(shot, 32, 16), kRed, 0.05f));
}

TEST_F(TargetTextureTest, HeadlessRequestDrawsNothingAndIsDropped) {
    StartHeadless();
    WriteFile("textures/shot.json", kShot);
    LoadScene(kScene);
    Portrait()->Render();
    Frames(1);
    EXPECT_TRUE(engine::Camera::TakeRenderRequests().empty());
    EXPECT_TRUE(Near(TexelAt(*Portrait()->targetTexture.Get(), 32, 16), kGreen, 0.01f));
}

TEST(RenderTargetDescription, GivesItsSizeAndColourAndRejectsWhatIsNotOne) {
    const auto shot =
        engine::RenderTargetFromDescription(R"({"width": 3, "height": 2, "color": "#102030"})");
    EXPECT_EQ(shot->width(), 3);
    EXPECT_EQ(shot->height(), 2);
    EXPECT_TRUE(
        Near(TexelAt(*shot, 2, 1), {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}, 0.002f));
    for (const char* bad : {R"({"height": 2})", R"({"width": 0, "height": 2})",
                            R"({"width": 5000, "height": 2})", R"({"width": 2.5, "height": 2})",
                            R"({"width": 2, "height": 2, "color": "red"})", R"([64, 64])", "{"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(engine::RenderTargetFromDescription(bad));
    }
}

}  // namespace
}  // namespace testing_render
