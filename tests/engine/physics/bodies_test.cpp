// Rigid bodies: gravity, forces and torques, frozen rotation, switching kinematic at run time.
#include "fixture.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/transform.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace testing_physics {
namespace {

using BodiesTest = PhysicsTest;

// Gives an object from Sphere or Box a body. The object owns the component; the pointer is for the
// test's use.
Rigidbody* Body(GameObject* go, float mass) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

TEST_F(BodiesTest, GravityForceAndVelocityMoveABodyByTheNumbers) {
    // The four bodies are 10 m apart and high up, so that no contact disturbs the numbers.
    Rigidbody* falling = Body(Sphere("falling", {0, 100, 0}, 0.5f), 2);
    Rigidbody* floating = Body(Sphere("floating", {10, 100, 0}, 0.5f), 2);
    floating->SetUseGravity(false);
    Rigidbody* pushed = Body(Sphere("pushed", {20, 100, 0}, 0.5f), 2);
    pushed->SetUseGravity(false);
    Rigidbody* thrown = Body(Sphere("thrown", {30, 100, 0}, 0.5f), 2);
    thrown->SetUseGravity(false);
    thrown->SetVelocity({0, 0, 3});

    // With steps of 0.02 s the fall is g * 0.02² * (1 + 2 + ... + 50) = 0.51 g, about 5 m, against
    // 0.5 g for the exact formula.
    for (int i = 0; i < 50; ++i) {  // one second; a force lasts one step
        pushed->AddForce({4, 0, 0});
        Steps(1);
    }
    // Semi-implicit Euler over 50 steps: a little more than 1/2 g t².
    EXPECT_NEAR(falling->transform()->position().y, 100 - 0.5f * 9.81f * 1.02f, 0.05f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(glm::distance(floating->transform()->position(), Vector3(10, 100, 0)), 0, 1e-4f);
    EXPECT_NEAR(pushed->velocity().x, 2.0f, 0.01f);  // a = F / m = 2 m/s² for 1 s
    EXPECT_NEAR(thrown->transform()->position().z, 3.0f, 0.01f);
}

TEST_F(BodiesTest, TorqueTurnsABodyUnlessItsRotationIsFrozen) {
    Rigidbody* free = Body(Box("free", {0, 50, 0}, {1, 1, 1}), 1);
    Rigidbody* frozen = Body(Box("frozen", {5, 50, 0}, {1, 1, 1}), 1);
    Rigidbody* yOnly = Body(Box("yOnly", {10, 50, 0}, {1, 1, 1}), 1);
    frozen->SetFreezeRotation(true);
    yOnly->SetConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
    for (Rigidbody* rb : {free, frozen, yOnly}) {
        rb->SetUseGravity(false);
        // One impulse about x and y together: the same kick must turn the free box, leave the
        // frozen one still and keep only its y part on the third.
        rb->AddTorque({1, 1, 0}, engine::ForceMode::Impulse);
    }
    Steps(10);
    EXPECT_GT(glm::length(free->angularVelocity()), 1.0f);
    EXPECT_NEAR(glm::length(frozen->angularVelocity()), 0, 1e-5f);
    EXPECT_NEAR(glm::angle(frozen->transform()->rotation()), 0, 1e-4f);
    EXPECT_NEAR(yOnly->angularVelocity().x, 0, 1e-5f);
    EXPECT_GT(yOnly->angularVelocity().y, 1.0f);
}

TEST_F(BodiesTest, KinematicBodiesFollowTheirTransformsAndPushDynamicOnes) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kinematic = Body(pusher, 1);
    kinematic->SetIsKinematic(true);
    Rigidbody* crate = Body(Box("crate", {0, 0.5f, 0}, {1, 1, 1}), 1);
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // Computed from the index rather than added up, so rounding errors don't gather: 50 moves
        // of 0.04 m lead from -2 to 0.
        pusher->transform()->SetPosition({-2 + 0.04f * static_cast<float>(i + 1), 0.5f, 0});
        Steps(1);
    }
    EXPECT_FLOAT_EQ(pusher->transform()->position().x, 0);  // exactly where it was put
    // The pusher's front face ends at x = 0.5 and the crate is 0.5 m from center to side, so a
    // clean push leaves it near x = 1.
    EXPECT_GT(crate->transform()->position().x, 0.7f);      // pushed ahead of it

    // Back to dynamic: it falls again and takes forces.
    pusher->transform()->SetPosition({-10, 5, 0});
    kinematic->SetIsKinematic(false);
    // The 4.5 m drop takes about 1 s of these 2 s, and the box then rests with its center half its
    // height above the ground.
    Steps(100);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(BodiesTest, ADisabledBodyLeavesItsCollidersInPlaceAndKeepsItsVelocity) {
    GameObject* go = Box("crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(go, 1);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});
    Steps(10);
    rb->SetEnabled(false);
    const Vector3 stopped = go->transform()->position();
    Steps(10);
    EXPECT_EQ(go->transform()->position(), stopped);
    // The ray starts behind the crate and runs along +z through it, so a hit shows that the
    // collider is still there.
    EXPECT_TRUE(engine::Physics::Raycast({0, 10, -5}, {0, 0, 1}, 20));
    rb->SetEnabled(true);
    Steps(10);
    // 2 m/s over 10 steps of 0.02 s is 0.4 m, with no velocity set again after enabling.
    EXPECT_NEAR(go->transform()->position().z - stopped.z, 0.4f, 0.01f);
}

}  // namespace
}  // namespace testing_physics
