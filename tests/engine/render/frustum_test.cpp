// View volumes used to skip what a camera or the shadow map cannot see.
#include "engine/render/frustum.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Vector3;

TEST(Frustum, KeepsWhatTouchesTheVolumeAndDropsWhatLiesOutside) {
    // Looking down -Z in GL terms, 90 degrees, from 1 to 100.
    const engine::Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        Vector3 centre;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 1, true},      // ahead
        {{0, 0, 10}, 1, false},      // behind
        {{0, 0, -150}, 1, false},    // past the far plane
        {{0, 0, -150}, 60, true},    // ...but big enough to reach in
        {{30, 0, -10}, 1, false},    // far to the right
        {{11, 0, -10}, 1.5f, true},  // straddling the right plane
        {{0, -30, -10}, 1, false},   // below
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects(c.centre, c.radius), c.seen)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST(Frustum, WorldBoundsFollowPositionAndLargestScale) {
    const engine::Matrix4 world =
        glm::scale(glm::translate(engine::Matrix4(1.0f), {5, 0, 0}), {1, 4, 1});
    const engine::BoundingSphere b =
        engine::WorldBounds({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, world);
    EXPECT_NEAR(b.centre.x, 5, 1e-5);
    EXPECT_NEAR(b.radius, std::sqrt(0.75f) * 4, 1e-4);
}

}  // namespace
