/*
 * Turns a collider's local shape and its transform into a world shape, and answers bounds and
 * point queries from that alone, without asking the physics world. The shape is computed anew for
 * each query, so the answers follow the transform at once. Enabling a collider adds it to the
 * current physics world; disabling or destroying it takes it out while it has a proxy.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Collider)
ENGINE_REGISTER_COMPONENT(BoxCollider)
ENGINE_REGISTER_COMPONENT(SphereCollider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider)

const char* ColliderKindName(ColliderKind kind) {
    switch (kind) {
        case ColliderKind::Box:
            return "box";
        case ColliderKind::Sphere:
            return "sphere";
        case ColliderKind::Capsule:
            return "capsule";
    }
    return "?";
}

WorldShape ComputeWorldShape(const ColliderShape& shape, const Transform& transform) {
    // Mirrored scales count by their size, so the resulting sizes are not negative.
    const Vector3 scale = glm::abs(transform.lossyScale());
    WorldShape w;
    w.kind = shape.kind;
    w.position = transform.TransformPoint(shape.center);
    w.rotation = transform.rotation();
    // Keeps the axis index within x, y and z, because it is used to index vectors below.
    w.direction = std::clamp(shape.direction, 0, 2);
    switch (shape.kind) {
        case ColliderKind::Box:
            w.halfExtents = glm::abs(shape.size) * scale * 0.5f;
            break;
        case ColliderKind::Sphere:
            // A sphere stays a sphere under uneven scale, and the largest axis decides so that it
            // is not too small.
            w.radius = std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderKind::Capsule: {
            const int axis = w.direction;
            // The radius follows the larger scale across the axis, the height the scale along it.
            // A y capsule of radius 0.5 and height 2 scaled by (2, 1, 1) gets radius 1 and total
            // 2, which leaves halfSegment 0: a sphere.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            w.radius = std::abs(shape.radius) * across;
            const float total = std::abs(shape.height) * scale[axis];
            w.halfSegment = std::max(0.0f, total * 0.5f - w.radius);
            break;
        }
    }
    return w;
}

namespace {
Vector3 Axis(int direction) {
    Vector3 a{0, 0, 0};
    a[direction] = 1;
    return a;
}

// The closest point of the volume to `p`, both in the shape's local frame.
Vector3 ClosestLocal(const WorldShape& s, Vector3 p) {
    // A point inside comes back unchanged, which ContainsPoint relies on. That case also covers a
    // length of zero before the division.
    switch (s.kind) {
        case ColliderKind::Box:
            return glm::clamp(p, -s.halfExtents, s.halfExtents);
        case ColliderKind::Sphere: {
            const float len = glm::length(p);
            return len <= s.radius ? p : p * (s.radius / len);
        }
        case ColliderKind::Capsule: {
            const Vector3 axis = Axis(s.direction);
            const Vector3 onAxis =
                axis * std::clamp(glm::dot(p, axis), -s.halfSegment, s.halfSegment);
            const Vector3 d = p - onAxis;
            const float len = glm::length(d);
            return len <= s.radius ? p : onAxis + d * (s.radius / len);
        }
    }
    return p;
}
}  // namespace

Collider::~Collider() {
    if (proxy_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return NearestRigidbody(gameObject());
}

Bounds Collider::bounds() const {
    const WorldShape s = ComputeWorldShape(shape(), *transform());
    Vector3 local{0, 0, 0};
    switch (s.kind) {
        case ColliderKind::Box:
            local = s.halfExtents;
            break;
        case ColliderKind::Sphere:
            return {s.position, Vector3(s.radius)};
        case ColliderKind::Capsule:
            // A box around the capsule, so the bounds of a tilted capsule can be larger than the
            // tightest fit.
            local = Vector3(s.radius) + Axis(s.direction) * s.halfSegment;
            break;
    }
    const glm::mat3 r = glm::mat3_cast(s.rotation);
    Vector3 extents{0, 0, 0};
    // Sums how far each local half size reaches along each world axis. glm stores columns first,
    // so r[j][i] is row i of column j. A box with half size 0.5 turned 45 degrees about y reaches
    // about 0.71 in x and z.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) extents[i] += std::abs(r[j][i]) * local[j];
    return {s.position, extents};
}

bool Collider::ContainsPoint(Vector3 worldPoint) const {
    const WorldShape s = ComputeWorldShape(shape(), *transform());
    // Only position and rotation are undone, since the scale is already in the shape's sizes.
    const Vector3 p = Quat::Inverse(s.rotation) * (worldPoint - s.position);
    // The small tolerance lets points on the surface count as inside despite rounding.
    return glm::length(ClosestLocal(s, p) - p) <= 1e-5f;
}

Vector3 Collider::ClosestPoint(Vector3 worldPoint) const {
    const WorldShape s = ComputeWorldShape(shape(), *transform());
    const Vector3 p = Quat::Inverse(s.rotation) * (worldPoint - s.position);
    return s.position + s.rotation * ClosestLocal(s, p);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(this);
}

void Collider::OnDisable() {
    if (proxy_)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

}  // namespace engine
