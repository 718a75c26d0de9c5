// The capsule mover and wheels on a car body.
#include "fixture.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/transform.h"

#include <numbers>

using engine::CharacterController;
using engine::GameObject;
using engine::Vector3;

namespace testing_physics {
namespace {

using MoversTest = PhysicsTest;

TEST_F(MoversTest, CharacterControllerWalksOnTheGroundStopsAtWallsAndClimbsSteps) {
    // The top face is at -0.5 + 1/2 = 0, so a walker's y reads directly as its height above the
    // ground.
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {0, 1, 5}, {10, 2, 1});  // near face at z = 4.5
    // Spans x from 4 to 6, with its top at 0.1 + 0.2/2 = 0.2.
    Box("step", {5, 0.1f, 0}, {2, 0.2f, 2});
    GameObject* walker = GameObject::Create("walker");
    walker->transform()->SetPosition({0, 3, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    // Half of the height 1.8, which puts the bottom of the capsule at the transform's position.
    cc->center = {0, 0.9f, 0};

    EXPECT_FALSE(cc->isGrounded());
    cc->Move({0, -0.5f, 0});
    EXPECT_FALSE(cc->isGrounded());  // still in the air
    // The walker is at 2.5 after the first move, so a drop of 5 can only end at 0 if the ground
    // stops it.
    cc->Move({0, -5, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(walker->transform()->position().y, 0, 0.05f);
    cc->Move({0, 0, 0});
    EXPECT_TRUE(cc->isGrounded());  // standing still stays grounded

    // Asks for 30 * 0.2 = 6 m, past the wall's face at 4.5. The centre must stop one radius before
    // it, at 4.5 - 0.4 = 4.1. The small downward part presses the walker to the ground on the way.
    for (int i = 0; i < 30; ++i) cc->Move({0, -0.01f, 0.2f});
    EXPECT_NEAR(walker->transform()->position().z, 4.1f, 0.05f);  // radius short of the wall
    // The loop's last moves still push against the wall, so the side flag must be set after them.
    EXPECT_TRUE(cc->collisionFlags() & engine::CollidedSides);

    // Sideways along the wall, then onto a step lower than the step offset.
    walker->transform()->SetPosition({2, 0, 0});
    // SetPosition only places the walker, so a short downward move lets it find the ground before
    // the walk starts.
    cc->Move({0, -0.1f, 0});
    EXPECT_NEAR(walker->transform()->position().y, 0, 0.05f);
    // 20 * 0.2 = 4 m takes x from 2 to 6, so the side of the step at x = 4 must not hold the
    // walker back. It ends on top, at y = 0.2.
    for (int i = 0; i < 20; ++i) cc->Move({0.2f, -0.05f, 0});
    EXPECT_NEAR(walker->transform()->position().x, 6, 0.05f);
    EXPECT_NEAR(walker->transform()->position().y, 0.2f, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

// The controller is a collider itself: the ray must return it, and the zone's probe must get
// messages about it.
TEST_F(MoversTest, CharacterControllerIsSeenByRaysAndTriggers) {
    GameObject* zone = Box("zone", {0, 1, 3}, {2, 2, 2}, true);
    auto* probe = zone->AddComponent<ContactProbe>();
    GameObject* walker = GameObject::Create("walker");
    auto* cc = walker->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    engine::RaycastHit hit;
    // The ray runs at y = 1, the height of the capsule's centre. No frame has run yet, so a new
    // controller must be visible to rays at once.
    ASSERT_TRUE(engine::Physics::Raycast({-5, 1, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_EQ(hit.collider->kind(), engine::ColliderKind::Capsule);
    // Puts the capsule's centre at (0, 1, 3), the middle of the zone. Of the two steps after it,
    // one must give Enter and the other Stay, not both in the same step.
    cc->Move({0, 0, 3});
    Steps(2);
    EXPECT_EQ(probe->Count("Enter walker"), 1);
    EXPECT_EQ(probe->Count("Stay walker"), 1);
}

// A 1,200 kg car of four wheels on a long flat road.
class CarTest : public PhysicsTest {
  protected:
    // The road runs from z = -100 to 300 with its top at y = 0. The wheel centres start at 0.9 -
    // 0.2 = 0.7, so with a radius of 0.35 they hang 0.35 m clear of the road. The tests rely on
    // the order of places: wheels 0 and 1 are the front pair, 2 and 3 the rear pair.
    CarTest() {
        Box("road", {0, -0.5f, 100}, {40, 1, 400});
        car = GameObject::Create("car");
        car->transform()->SetPosition({0, 0.9f, 0});
        car->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.6f, 4};
        body = car->AddComponent<engine::Rigidbody>();
        body->SetMass(1200);
        const Vector3 places[] = {
            {-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
        for (Vector3 p : places) {
            GameObject* w = GameObject::Create("wheel");
            // The parent is set first, so that the local position is read in the car's frame.
            w->transform()->SetParent(car->transform(), false);
            w->transform()->SetLocalPosition(p);
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->radius = 0.35f;
            wheels.push_back(wheel);
        }
        Steps(50);  // settle on the springs
    }
    GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::WheelCollider*> wheels;
};

TEST_F(CarTest, MotorTorqueDrivesForwardWithMatchingRpmAndBrakesStopIt) {
    for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(car->transform()->position().z, 0, 0.05f);
    // Only the rear wheels are driven. The front ones just roll along, so wheel 0 can be compared
    // with the car's speed below.
    for (size_t i = 2; i < 4; ++i) wheels[i]->motorTorque = 600;
    Steps(150);
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 3.0f);
    EXPECT_GT(car->transform()->position().z, 5.0f);
    EXPECT_NEAR(car->transform()->position().x, 0, 0.2f);
    // Speed over circumference gives turns per second, and 60 makes it turns per minute. At 3 m/s
    // that is 3 / 2.2 * 60, about 82 rpm.
    const float rollingRpm = speed / (2 * std::numbers::pi_v<float> * 0.35f) * 60;
    EXPECT_NEAR(wheels[0]->rpm(), rollingRpm, rollingRpm * 0.1f);

    // The torque is cleared together with braking, so the motor does not work against the brakes.
    for (auto* w : wheels) {
        w->motorTorque = 0;
        w->brakeTorque = 3000;
    }
    Steps(200);
    EXPECT_NEAR(body->velocity().z, 0, 0.1f);
    EXPECT_NEAR(wheels[0]->rpm(), 0, 5);
}

TEST_F(CarTest, SteeringTurnsTheCar) {
    for (size_t i = 0; i < 2; ++i) wheels[i]->steerAngle = 20;  // to the right
    for (size_t i = 2; i < 4; ++i) wheels[i]->motorTorque = 600;
    Steps(200);
    EXPECT_GT(car->transform()->position().x, 1.0f);
    const Vector3 forward = car->transform()->forward();
    // On a level road, 0.2 means the car has turned by at least about 11.5 degrees, so it did not
    // merely drift sideways.
    EXPECT_GT(forward.x, 0.2f);
}

}  // namespace
}  // namespace testing_physics
