// Camera maths: viewport rectangles (also partly off screen), vertical field of view, the
// left-handed world, screen and world round trips, and which cameras draw in what order.
#include "fixture.h"

#include "engine/render/camera.h"
#include "engine/window/screen.h"
#include "engine/runtime/game_object.h"

namespace testing_render {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

class CameraTest : public RenderTest {
  protected:
    // The screen size is fixed here because the expected pixels in the tests, such as the centre
    // at 640, 360, are worked out from 1280 x 720.
    void SetUp() override {
        StartHeadless();
        LoadScene("[]");
        engine::Screen::SetSize(1280, 720);
    }
    // The order of calls matters for cameras of equal depth: the draw order test expects the one
    // made first to come first.
    Camera* MakeCamera(const std::string& name, float depth = 0) {
        GameObject* go = GameObject::Create(name);
        Camera* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, ViewportRectanglesKeepTheirProjectionAndFieldOfViewIsVertical) {
    struct Case {
        Vector4 rect;
        float x, y, w, h;  // expected pixel rectangle
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, 0, 0, 1280, 720},
        {{-0.5f, 0, 1, 1},
         -640,
         0,
         1280,
         720},  // shifted half a screen left: its centre is the left edge
        {{0.5f, 0.5f, 0.5f, 0.5f}, 640, 360, 640, 360},
        {{0, 0, 0.25f, 1}, 0, 0, 320, 720},
    };
    Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.x << "," << c.rect.y << "," << c.rect.z
                                        << "," << c.rect.w);
        cam->rect = c.rect;
        const engine::PixelRect r = cam->pixelRect();
        EXPECT_FLOAT_EQ(r.x, c.x);
        EXPECT_FLOAT_EQ(r.y, c.y);
        EXPECT_FLOAT_EQ(r.width, c.w);
        EXPECT_FLOAT_EQ(r.height, c.h);
        EXPECT_FLOAT_EQ(cam->aspect(), c.w / c.h);
        // Straight ahead is the rectangle's centre; half the field of view up is its top edge.
        const Vector3 ahead = cam->WorldToScreenPoint({0, 0, 10});
        // WorldToScreenPoint answers in whole-screen pixels, not pixels of the rectangle. For the
        // shifted case x is -640 and the width 1280, so the centre is expected at -640 + 640 = 0.
        EXPECT_NEAR(ahead.x, c.x + c.w / 2, 1e-3);
        EXPECT_NEAR(ahead.y, c.y + c.h / 2, 1e-3);
        EXPECT_NEAR(ahead.z, 10, 1e-4);
        // Half of the 60 degrees is 30, so at distance 10 the top edge is 10 * tan(30°), about
        // 5.77 units up. The same height must reach the top of the narrow 320 x 720 rectangle too,
        // which holds only if the angle is measured vertically and not across the width.
        const float up = 10 * std::tan(engine::Mathf::Deg2Rad * 30);
        EXPECT_NEAR(cam->WorldToScreenPoint({0, up, 10}).y, c.y + c.h, 1e-2);
    }
}

TEST_F(CameraTest, LeftHandedWorldSeenFromARotatedCamera) {
    Camera* cam = MakeCamera("Cam");
    // Unturned: +X is right of the centre and +Y above it.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 360);
    // The z of a screen point is the signed distance along the view direction, so a negative value
    // is how a caller tells that a point is behind the camera.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);  // behind
    // Turned 90 degrees about Y, the camera looks along +X.
    cam->transform()->SetEulerAngles({0, 90, 0});
    const Vector3 s = cam->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(s.x, 640, 1e-2);
    EXPECT_NEAR(s.z, 10, 1e-4);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera* cam = MakeCamera("Cam");
    cam->transform()->SetPosition({3, 2, -5});
    cam->transform()->SetEulerAngles({15, -30, 0});
    cam->rect = {-0.5f, 0, 1, 1};
    // At depth 0 every screen point falls together at the camera's own position, so the x and y
    // given here make no difference.
    EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint({400, 300, 0}), Vector3(3, 2, -5)), 0, 1e-4);
    // The screen point carries its depth in z, which is what lets ScreenToWorldPoint find the same
    // point again. ScreenPointToRay gets only x and y, so for it the test can ask no more than
    // that the ray passes through the point.
    for (const Vector3 p : {Vector3(0, 0, 10), Vector3(-4, 3, 8), Vector3(2, -1, 20)}) {
        const Vector3 screen = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint(screen), p), 0, 1e-3);
        const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        // The point of the ray nearest to p, by projecting p onto it. This holds only if the
        // direction has length one; otherwise the dot product would scale the step wrongly.
        const Vector3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(along, p), 0, 1e-3);
    }
}

// Lower depth draws first. Off and Hidden have the lowest depths, -1 and -2, so they would lead
// the list if a disabled component or an inactive object were counted. Once enabled, Off does come
// first, as Hidden is still inactive.
TEST_F(CameraTest, CamerasDrawByDepthAndOnlyWhileEnabled) {
    Camera* far = MakeCamera("Far", 2);
    Camera* first = MakeCamera("First", 0);
    Camera* tie = MakeCamera("Tie", 0);
    Camera* off = MakeCamera("Off", -1);
    off->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden", -2);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, tie, far}));
    EXPECT_EQ(Camera::main(), nullptr);
    tie->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tie);
    off->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras().front(), off);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera("Cam");
    cam->cullingMask = (1 << 0) | (1 << 8);
    EXPECT_TRUE(cam->DrawsLayer(0));
    EXPECT_TRUE(cam->DrawsLayer(8));
    EXPECT_FALSE(cam->DrawsLayer(5));
    // Layers outside 0 to 31 have no bit in the mask and must be answered with false before any
    // shift, since shifting a 32-bit value by -1 or 32 is undefined in C++.
    EXPECT_FALSE(cam->DrawsLayer(-1));
    EXPECT_FALSE(cam->DrawsLayer(32));
}

}  // namespace
}  // namespace testing_render
