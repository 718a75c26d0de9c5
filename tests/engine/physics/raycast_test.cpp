// Ray casts: the nearest hit and what it reports, what rays pass through, and changes that a ray
// must see at once.
#include "fixture.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/transform.h"

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace testing_physics {
namespace {

using RaycastTest = PhysicsTest;

// Three shapes stand in a row on the z axis, and each case reaches one of them first by its choice
// of origin and direction.
TEST_F(RaycastTest, FindsTheNearestOfSeveralAndReportsItsKind) {
    Box("far box", {0, 0, 12}, {2, 2, 2});
    Capsule("capsule", {0, 0, 8}, 0.5f, 2);
    GameObject* sphere = Sphere("sphere", {0, 0, 5}, 1);
    sphere->SetTag("Player");

    // What one ray must report. The direction may have any length, while the distance is in metres
    // and the normal has length 1.
    struct Case {
        Vector3 origin, direction;
        const char* name;
        engine::ColliderKind kind;
        float distance;
        Vector3 normal;
    };
    // The distances follow from the near surfaces: 5 - 1 = 4 for the sphere, 20 - (12 + 1) = 7 for
    // the box from behind, 5 - 0.5 = 4.5 for the capsule from the side, and 10 - (8 + 0.5) = 1.5
    // for it from the far side.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "sphere", engine::ColliderKind::Sphere, 4, {0, 0, -1}},
        {{0, 0, 20}, {0, 0, -1}, "far box", engine::ColliderKind::Box, 7, {0, 0, 1}},
        {{-5, 0, 8}, {1, 0, 0}, "capsule", engine::ColliderKind::Capsule, 4.5f, {-1, 0, 0}},
        // Not normalised: the direction's length must not scale the distance.
        {{0, 0, 10}, {0, 0, -3}, "capsule", engine::ColliderKind::Capsule, 1.5f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 100, hit));
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->name(), c.name);
        EXPECT_EQ(hit.collider->kind(), c.kind);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The expected point needs the direction at length 1. With the raw (0, 0, -3) it would lie
        // 4.5 m from the origin instead of 1.5.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance),
                    0, 0.02f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 0.01f);
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
    RaycastHit hit;
    // Casts the first case's ray again, because the tag was set on the sphere only.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->tag(), "Player");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100));   // nothing up there
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));   // no direction
}

TEST_F(RaycastTest, LongRaysFindFarCollidersAtTheirTrueDistance) {
    // Long rays are tested piece by piece: hits on a piece's boundary and far out must be exact.
    Box("on a boundary", {0, 0, 9}, {2, 2, 2});  // near face 8 m out
    // The boxes stand 10 m apart in x and reach 1 m to each side, so each ray can meet only its
    // own box. The near faces are at 151 - 1 = 150 and 2001 - 1 = 2000.
    Box("far", {10, 0, 151}, {2, 2, 2});
    Box("beyond reach", {20, 0, 2001}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, hit));
    EXPECT_EQ(hit.collider->name(), "on a boundary");
    EXPECT_NEAR(hit.distance, 8, 0.01f);
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, Physics::Infinity, hit));
    EXPECT_EQ(hit.collider->name(), "far");
    EXPECT_NEAR(hit.distance, 150, 0.02f);
    EXPECT_NEAR(hit.point.z, 150, 0.02f);
    // Ends 0.1 m before the face at 150, so splitting a ray must not stretch its limit.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 149.9f));
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, Physics::Infinity, hit));
    // The tolerance is wider than for the near boxes, as this hit is 2 km out.
    EXPECT_NEAR(hit.distance, 2000, 0.1f);
}

// Going along +z, the ray starts inside "around origin" and then meets "trigger", "ignored",
// "masked" and "wall". Layer 8 is part of the default mask, so "masked" is the first hit until a
// call masks it out.
TEST_F(RaycastTest, PassesThroughTriggersIgnoredLayersAndTheColliderHoldingItsOrigin) {
    Box("trigger", {0, 0, 3}, {2, 2, 2}, true);
    GameObject* ignored = Box("ignored", {0, 0, 5}, {2, 2, 2});
    ignored->SetLayer(engine::Layers::IgnoreRaycast);
    GameObject* masked = Box("masked", {0, 0, 7}, {2, 2, 2});
    masked->SetLayer(8);
    Box("wall", {0, 0, 10}, {2, 2, 2});
    // Spans -0.5 to 0.5 on each axis, so every ray of this test begins inside it.
    Box("around origin", {0, 0, 0}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "masked");
    // Clearing bit 8 removes "masked" and leaves "wall" as the nearest hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit,
                                 engine::Layers::DefaultRaycastMask & ~(1 << 8)));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The mask is a set of layer bits, so a caller that names this layer can still hit it,
    // although the default mask leaves it out.
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, 1 << engine::Layers::IgnoreRaycast));
    EXPECT_EQ(hit.collider->name(), "ignored");

    // The same filter applies here. Of the five boxes only two remain, and they must come nearest
    // first.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "masked");
    EXPECT_EQ(all[1].collider->name(), "wall");
}

// Changes to the tag, the enabled flag and the active flag must show in the very next ray, with no
// frame between. A moved transform needs either a frame or SyncTransforms.
TEST_F(RaycastTest, SeesMovedDisabledRetaggedAndResizedCollidersAtOnce) {
    GameObject* near = Box("near", {0, 0, 4}, {1, 1, 1});
    Box("far", {0, 0, 9}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "near");

    near->SetTag("Enemy");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->tag(), "Enemy");

    near->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "far");
    // The collider is enabled again before the object is switched off, so the next miss is due to
    // the object's active flag alone.
    near->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "far");
    near->SetActive(true);

    // A collider without a body follows its transform by the next frame, or at once on request.
    near->transform()->SetPosition({0, 0, 2});
    // After this frame the near face is at 2 - 0.5 = 1.5.
    engine->RunFrame();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    near->transform()->SetPosition({0, 0, 3});
    near->GetComponent<engine::BoxCollider>()->size = {1, 1, 3};
    // With its centre at 3 and a depth of 3, the near face is at 3 - 1.5 = 1.5. No frame runs
    // before the next ray.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
}

// Two colliders share one body: a capsule on the person and a box on the child. A hit must name
// the collider that was struck, not the object that holds the body.
TEST_F(RaycastTest, HitsChildCollidersOfABodyAndNamesTheChild) {
    GameObject* person = GameObject::Create("person");
    person->transform()->SetPosition({0, 0, 6});
    auto* body = person->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    person->AddComponent<engine::CapsuleCollider>();
    GameObject* head = GameObject::Create("head");
    head->transform()->SetParent(person->transform(), false);
    // Relative to the person, so the head's centre is at (0, 1.5, 6) in the world.
    head->transform()->SetLocalPosition({0, 1.5f, 0});
    head->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    head->SetTag("Head");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "head");
    EXPECT_EQ(hit.collider->tag(), "Head");
    EXPECT_EQ(hit.collider->kind(), engine::ColliderKind::Box);
    // The head has no body of its own, so the hit reports the parent's.
    EXPECT_EQ(hit.rigidbody, body);
    // The head is 0.4 deep, so its near face is at 6 - 0.2 = 5.8.
    EXPECT_NEAR(hit.distance, 5.8f, 0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "person");
    EXPECT_EQ(hit.collider->kind(), engine::ColliderKind::Capsule);

    // A kinematic body moved by its transform is seen where it now stands.
    person->transform()->SetPosition({0, 0, 8});
    engine->RunFrame();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    // The capsule keeps its default size, and the expected value rests on a default radius of 0.5:
    // 8 - 0.5 = 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 0.02f);
}

}  // namespace
}  // namespace testing_physics
