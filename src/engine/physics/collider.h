#pragma once
// Colliders: the solid or trigger volumes of an object. A collider whose object (or an ancestor)
// has an enabled Rigidbody moves with that body; one without follows its transform each physics
// step. Enabling and disabling take effect at once for rays and contacts.
#include "engine/physics/bounds.h"
#include "engine/runtime/component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
struct WorldImpl;
}  // namespace physics_detail

enum class ColliderKind { Box, Sphere, Capsule };
const char* ColliderKindName(ColliderKind kind);

// A collider's volume in its own object's space, before the object's scale.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2;       // capsule, end to end
    int direction = 1;      // capsule axis: 0 X, 1 Y, 2 Z
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Behaviour {
    ENGINE_COMPONENT(Collider, Behaviour)
  public:
    Vector3 center{0, 0, 0};
    bool isTrigger = false;
    // Navigation input: a solid collider without a body marked walkable is part of the navmesh
    // geometry (its floors within the slope limit are walked on, its sides and high tops block).
    bool walkable = false;

    ~Collider() override;
    virtual ColliderKind kind() const = 0;
    virtual ColliderShape shape() const = 0;

    // The body this collider moves with: the nearest enabled Rigidbody on its object or above.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the volume.
    Bounds bounds() const;
    // Registered with the physics world: enabled on an active object.
    bool inWorld() const { return proxy_ != nullptr; }
    // True when the world point lies inside the volume (surface included).
    bool ContainsPoint(Vector3 worldPoint) const;
    // The closest point of the volume to a world point (the point itself when inside).
    Vector3 ClosestPoint(Vector3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t) {
        t.Field("center", &Collider::center)
            .Field("isTrigger", &Collider::isTrigger)
            .Field("walkable", &Collider::walkable);
    }

  private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend struct physics_detail::ColliderProxy;
    friend struct physics_detail::WorldImpl;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
  public:
    Vector3 size{1, 1, 1};
    ColliderKind kind() const override { return ColliderKind::Box; }
    ColliderShape shape() const override { return {ColliderKind::Box, center, size, 0, 0, 1}; }
    static void Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
  public:
    float radius = 0.5f;
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    ColliderShape shape() const override {
        return {ColliderKind::Sphere, center, {1, 1, 1}, radius, 0, 1};
    }
    static void Reflect(TypeBuilder<SphereCollider>& t) {
        t.Field("radius", &SphereCollider::radius);
    }
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
  public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 X, 1 Y, 2 Z
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    ColliderShape shape() const override {
        return {ColliderKind::Capsule, center, {1, 1, 1}, radius, height, direction};
    }
    static void Reflect(TypeBuilder<CapsuleCollider>& t) {
        t.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }
};

// The shape scaled into world units and placed in the world: what Bullet and the queries use.
struct WorldShape {
    ColliderKind kind = ColliderKind::Box;
    Vector3 position{0, 0, 0};  // of the centre
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;
    float halfSegment = 0;  // capsule: half the distance between the end-sphere centres
    int direction = 1;
};
WorldShape ComputeWorldShape(const ColliderShape& shape, const Transform& transform);

}  // namespace engine
