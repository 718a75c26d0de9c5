/*
 * Holds a box as centre and half size, so containment and overlap are one distance comparison per
 * axis, with touching counted as both.
 */
#pragma once
// An axis-aligned box in world space.
#include "engine/runtime/math.h"

#include <algorithm>

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    // Corners 0 and 4 on an axis give centre 2 and extent 2.
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center), e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // A default box is a point at the origin, which stays enclosed when the box grows.
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
};

}  // namespace engine
