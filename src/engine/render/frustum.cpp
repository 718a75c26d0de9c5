/*
 * Tests bounding spheres against the six inward-facing planes of a clip-space matrix; WorldBounds
 * makes such spheres from a mesh's box.
 */
#include "engine/render/frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix combined (Gribb and Hartmann): left, right, bottom, top, near, far.
    const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vector4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vector4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vector4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& p : planes_) {
        // With a unit normal, dot plus w is a distance that can be compared with a radius.
        const float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(Vector3 centre, float radius) const {
    for (const Vector4& p : planes_)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
}

BoundingSphere WorldBounds(Vector3 boundsMin, Vector3 boundsMax, const Matrix4& world) {
    const Vector3 centre = Vector3(world * Vector4((boundsMin + boundsMax) * 0.5f, 1));
    const Vector3 half = (boundsMax - boundsMin) * 0.5f;
    // The longest axis is used so that the sphere still encloses an unevenly scaled box: scales 1,
    // 2 and 3 turn a half diagonal of 2 into radius 6.
    const float scale = std::max({glm::length(Vector3(world[0])), glm::length(Vector3(world[1])),
                                  glm::length(Vector3(world[2]))});
    return {centre, glm::length(half) * scale};
}

}  // namespace engine
