// Frames drawn through the offscreen GL context and read back: light, shadow and sky; cameras by
// depth with their viewport, culling mask and enabled state; fog; OnGUI on top.
#include "fixture.h"

#include "engine/render/camera.h"
#include "engine/render/gl_resources.h"
#include "engine/render/gui.h"
#include "engine/render/render_scale.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"

namespace testing_render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class PictureTest : public RenderTest {
  protected:
    void SetUp() override { StartWindowed(); }
    Vector3 Project(const char* camera, Vector3 world) {
        return GameObject::Find(camera)->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    }
    Color At(const char* camera, Vector3 world) {
        const Vector3 s = Project(camera, world);
        return PixelAtBottomLeft(s.x, s.y);
    }
};

TEST_F(PictureTest, SunlitBoxCastsAShadowUnderTheSky) {
    LoadScene(R"([
        {"name": "Sun", "rotation": [50, 180, 0], "components": [{"type": "Light", "shadowStrength": 0.8}]},
        {"name": "Cam", "position": [0, 3, -4], "rotation": [15, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#808080"}]},
        {"name": "Box", "position": [0, 1, 6], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer"}]}])",
              R"({"ambient": "#303030", "sky": {"top": "#1040C0", "horizon": "#90B0E0"}})");
    Frames(2);
    ReadBack();
    SavePicture("sunlit_box.png");
    const Color sky = PixelAt(width / 2, 3);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    // The sun shines towards the camera: the top is lit, the face the camera sees is not.
    const Color top = At("Cam", {0, 2, 6.3f});
    const Color front = At("Cam", {0, 1, 4.99f});
    EXPECT_GT(Brightness(top), 0.75f);
    EXPECT_NEAR(Brightness(front), 0x30 / 255.0f, 0.05f);
    // The shadow lies on the ground between the box and the camera.
    const Color shade = At("Cam", {0, 0, 4.2f});
    const Color lit = At("Cam", {2.5f, 0, 4.2f});
    EXPECT_LT(Brightness(shade), Brightness(lit) * 0.7f)
        << Brightness(shade) << " vs " << Brightness(lit);
}

// Both ways of putting the scenery's depths back where a caster stood: copied as images, and
// drawn (for a context without image copies).
class MovingShadowTest : public PictureTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        engine::DepthRectCopier::alwaysDraw = GetParam();
        PictureTest::SetUp();
    }
    void TearDown() override {
        PictureTest::TearDown();
        engine::DepthRectCopier::alwaysDraw = false;
    }
};

TEST_P(MovingShadowTest, AMovingCastersShadowFollowsItAndLeavesNoneBehind) {
    // Looking down on the ground; a box walks along x a metre and a half up, its shadow a metre
    // towards +z. The ground where it was must be lit again once it has gone on.
    LoadScene(R"([
        {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light", "shadowStrength": 1, "shadowDistance": 20}]},
        {"name": "Cam", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#C0C0C0"}]},
        {"name": "Walker", "position": [-3, 1.5, 0], "scale": [0.6, 0.6, 0.6], "components": [{"type": "MeshRenderer"}]}])",
              R"({"ambient": "#202020"})");
    engine::Transform* walker = GameObject::Find("Walker")->transform();
    auto shadeAt = [&](float x) { return Brightness(At("Cam", {x, 0, 0.87f})); };
    auto walkTo = [&](float x) {
        for (int i = 0; i < 12; ++i) {
            walker->SetPosition({walker->position().x + (x - walker->position().x) / 4, 1.5f, 0});
            Frames(1);
        }
        walker->SetPosition({x, 1.5f, 0});
        Frames(1);
        ReadBack();
    };
    walkTo(-2);
    const float litGround = shadeAt(2);
    EXPECT_LT(shadeAt(-2), litGround * 0.5f) << "no shadow under the walker";
    walkTo(2);
    SavePicture("moving_shadow.png");
    EXPECT_LT(shadeAt(2), litGround * 0.5f) << "the shadow did not follow the walker";
    EXPECT_NEAR(shadeAt(-2), litGround, 0.03f) << "a shadow is left where the walker stood";
    // Standing still, the map is left as drawn: the shadow stays.
    Frames(3);
    ReadBack();
    EXPECT_LT(shadeAt(2), litGround * 0.5f) << "the shadow went when the walker stopped";
}

INSTANTIATE_TEST_SUITE_P(CopyingOrDrawing, MovingShadowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "Copied"; });

TEST_F(PictureTest, CamerasDrawByDepthWithTheirRectangleAndMask) {
    LoadScene(R"([
        {"name": "Back", "components": [{"type": "Camera", "depth": 0, "clearFlags": "SolidColor",
                                          "backgroundColor": "#000000", "cullingMask": 8}]},
        {"name": "Front", "position": [2, 0, 0], "components": [{"type": "Camera", "depth": 1, "clearFlags": "Depth",
                                          "rect": [-0.5, 0, 1, 1], "cullingMask": 1}]},
        {"name": "Off", "components": [{"type": "Camera", "depth": 2, "clearFlags": "SolidColor",
                                         "backgroundColor": "#FFFFFF", "enabled": false}]},
        {"name": "Green", "layer": 3, "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "color": "#00FF00"}]},
        {"name": "Red", "position": [2, 0, 5], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]}])",
              R"({"ambient": "#FFFFFF"})");
    Frames(1);
    ReadBack();
    SavePicture("cameras.png");
    const Color centre = PixelAt(width / 2, height / 2);
    EXPECT_TRUE(Near(centre, {0, 1, 0, 1}, 0.1f)) << centre.r << " " << centre.g << " " << centre.b;
    // The front camera's rectangle starts half a screen to the left: its centre, where the red box
    // is, falls on the left edge of the screen.
    EXPECT_TRUE(Near(PixelAt(1, height / 2), {1, 0, 0, 1}, 0.1f));
    EXPECT_TRUE(Near(PixelAt(width / 4, height / 2), {0, 0, 0, 1}, 0.05f));
    EXPECT_TRUE(Near(PixelAt(width - 2, height / 2), {0, 0, 0, 1}, 0.05f));

    // Drawn first, the front camera is cleared away by the back one.
    GameObject::Find("Front")->GetComponent<engine::Camera>()->depth = -1;
    Frames(1);
    ReadBack();
    EXPECT_TRUE(Near(PixelAt(1, height / 2), {0, 0, 0, 1}, 0.05f));
    // Enabled, the white camera covers everything.
    GameObject::Find("Off")->GetComponent<engine::Camera>()->SetEnabled(true);
    Frames(1);
    ReadBack();
    EXPECT_TRUE(Near(PixelAt(width - 2, height / 2), {1, 1, 1, 1}, 0.02f));
}

TEST_F(PictureTest, ACameraKeptToADiscDrawsNothingBeyondIt) {
    LoadScene(R"([
        {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#FF0000"}]},
        {"name": "Wall", "scale": [40, 40, 1], "components": [{"type": "MeshRenderer", "color": "#00FF00"}]}])");
    auto* cam = GameObject::Find("Cam")->GetComponent<engine::Camera>();
    const float cx = 640, cy = 360, r = 200;
    cam->screenClip = engine::PixelRect{cx - r, cy - r, 2 * r, 2 * r};
    cam->screenDisc = Vector3(cx, cy, r);
    Frames(1);
    ReadBack();
    const Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
    auto wall = [&](float x, float y) {
        const Color c = PixelAtBottomLeft(x, y);
        return c.g > 0.2f && c.r < 0.05f;  // the unlit wall
    };
    EXPECT_TRUE(wall(cx + 0.6f * r, cy + 0.6f * r));
    EXPECT_TRUE(wall(cx, cy - 0.97f * r));
    // In the square's corners, beyond the disc: the camera's clear colour, and no wall.
    EXPECT_TRUE(Near(PixelAtBottomLeft(cx + 0.8f * r, cy + 0.8f * r), red, 0.02f));
    EXPECT_TRUE(Near(PixelAtBottomLeft(cx - 0.8f * r, cy - 0.8f * r), red, 0.02f));
    // Beyond the square: nothing of this camera.
    EXPECT_TRUE(Near(PixelAtBottomLeft(cx + 1.2f * r, cy), black, 0.02f));
}

TEST_F(PictureTest, AViewDrawnSmallerFillsItsRectangleOnTheWindowAndNoMore) {
    LoadScene(R"([
        {"name": "Cam", "position": [0, 0, -5], "components": [{"type": "Camera", "rect": [0.5, 0.5, 0.5, 0.5], "clearFlags": "SolidColor", "backgroundColor": "#FF0000"}]},
        {"name": "Wall", "scale": [1, 1, 1], "components": [{"type": "MeshRenderer", "color": "#00FF00"}]}])");
    engine::RenderScale::Set(0.5f);
    Frames(1);
    ReadBack();
    engine::RenderScale::Set(1);
    auto red = [&](float fx, float fy) {
        const Color c = PixelAtBottomLeft(fx * static_cast<float>(width), fy * static_cast<float>(height));
        return c.r > 0.9f && c.g < 0.1f;
    };
    // The camera's quarter, stretched from a buffer half the window's size: its clear colour to
    // its edges, the wall in its middle; the rest of the window black.
    EXPECT_TRUE(red(0.505f, 0.505f));
    EXPECT_TRUE(red(0.995f, 0.995f));
    EXPECT_TRUE(red(0.6f, 0.9f));
    const Color middle = PixelAtBottomLeft(0.75f * static_cast<float>(width), 0.75f * static_cast<float>(height));
    EXPECT_GT(middle.g, middle.r + 0.1f);
    for (auto [fx, fy] : {std::pair{0.25f, 0.25f}, {0.49f, 0.75f}, {0.75f, 0.49f}})
        EXPECT_TRUE(Near(PixelAtBottomLeft(fx * static_cast<float>(width), fy * static_cast<float>(height)),
                         Color{0, 0, 0, 1}, 0.02f)) << fx << " " << fy;
}

// Faces turned away from the camera are not drawn; a mirrored box still shows its outside, and
// the plane and the quad show their backs, lit as faces of their own. Each is checked batched (still from the start) and
// drawn on its own (moved).
TEST_F(PictureTest, ClosedShapesShowTheirOutsideMirroredOrNotAndOpenOnesBothSides) {
    LoadScene(R"([
        {"name": "Sun", "components": [{"type": "Light", "shadowStrength": 0}]},
        {"name": "Cam", "position": [0, 0, -6], "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]},
        {"name": "Box", "position": [-2.2, 1, 0], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
        {"name": "Mirrored", "position": [2.2, 1, 0], "scale": [-1, 1, 1], "components": [{"type": "MeshRenderer", "color": "#00FF00"}]},
        {"name": "Capsule", "position": [0, 1, 0], "scale": [0.8, 0.5, -0.8], "components": [{"type": "MeshRenderer", "mesh": "Capsule", "color": "#FFFF00"}]},
        {"name": "Under", "position": [-1.5, -1.2, 0], "rotation": [90, 0, 0], "scale": [0.1, 1, 0.1], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#0000FF"}]},
        {"name": "Behind", "position": [1.5, -1.2, 0], "rotation": [0, 180, 0], "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#FF00FF"}]}])",
              R"({"ambient": "#000000"})");
    // The sun shines from behind the camera: the faces towards it are lit, the insides are dark.
    const std::pair<const char*, Vector3> shapes[] = {
        {"Box", {-2.2f, 1, -0.5f}},  {"Mirrored", {2.2f, 1, -0.5f}}, {"Capsule", {0, 1, -0.4f}},
        {"Under", {-1.5f, -1.2f, 0}}, {"Behind", {1.5f, -1.2f, 0}}};
    for (const bool moved : {false, true}) {
        if (moved)
            for (const auto& [name, at] : shapes) {
                engine::Transform* t = GameObject::Find(name)->transform();
                t->SetPosition(t->position() + Vector3(0, 0, 0.001f));
            }
        Frames(1);
        ReadBack();
        for (const auto& [name, at] : shapes)
            EXPECT_GT(Brightness(At("Cam", at)), 0.3f) << name << (moved ? " moved" : " still");
    }
}

TEST_F(PictureTest, FogTakesFarObjects) {
    LoadScene(R"([
        {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000",
                                         "farClipPlane": 500}]},
        {"name": "Near", "position": [-1, 0, 5], "components": [{"type": "MeshRenderer"}]},
        {"name": "Far", "position": [20, 0, 100], "scale": [20, 20, 20], "components": [{"type": "MeshRenderer"}]}])",
              R"({"ambient": "#FFFFFF", "fog": {"color": "#FF0000", "start": 10, "end": 60}})");
    Frames(1);
    ReadBack();
    EXPECT_TRUE(Near(At("Cam", {-1, 0, 4.5f}), {1, 1, 1, 1}, 0.05f));
    EXPECT_TRUE(Near(At("Cam", {20, 0, 90}), {1, 0, 0, 1}, 0.05f));
}

class RedSquare : public engine::Behaviour {
    ENGINE_COMPONENT(RedSquare, engine::Behaviour)
  public:
    void OnGUI() override {
        engine::GUI::color = {1, 0, 0, 1};
        engine::GUI::DrawTexture({10, 10, 40, 30}, nullptr);
    }
    static void Reflect(engine::TypeBuilder<RedSquare>&) {}
};
ENGINE_REGISTER_COMPONENT(RedSquare)

TEST_F(PictureTest, OnGuiDrawsOverTheWorldFromTheTopLeft) {
    LoadScene(R"([
        {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#0000FF"}]},
        {"name": "Painter", "components": [{"type": "RedSquare"}]}])");
    Frames(1);
    ReadBack();
    EXPECT_TRUE(Near(PixelAt(30, 25), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(PixelAt(30, height - 25), {0, 0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(PixelAt(60, 25), {0, 0, 1, 1}, 0.02f));
}

}  // namespace
}  // namespace testing_render
